#pragma once
// Build 2: the world scene. For now the valley terrain (a height grid drawn as a mesh and standing
// as a terrain collider) with the hatched beast standing on it, a camera behind it and the sun.
void BuildWorldScene();
