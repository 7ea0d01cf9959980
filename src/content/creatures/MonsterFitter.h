#pragma once
// Gives every wild monster copy (and the whale's and the fox's, which live as monsters) its
// behaviour: EnemyAi with its record type, the navigation agent (off until the spawner places it),
// the Dissolve fades, the head bar over "hpPanel", the voice, `canFly`, `atkTime` and `scales`.
void RegisterMonsterFitter();
