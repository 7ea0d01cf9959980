#pragma once
// Gives the three arena bosses' copies ("Boss/巨蝎", "Boss/血猿", "Boss/火龙") their behaviour: BossAI
// with its record type, the navigation agent, the Dissolve fades, the wide boss head bar over
// "hpPanel", the voice, `canFly`, the named points and a bite sphere that reaches as far as the
// record's attack reach. Copies are built hidden: whoever places one in its arena (and gives it the
// arena's exit portal as OutDoor) shows it, and it wakes there.
void RegisterBossFitter();
