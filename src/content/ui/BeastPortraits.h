#pragma once
// The beasts' pictures, painted from their own models: "Portrait/<name>" (the HUD's round portrait,
// the head and shoulders three-quarter on) and "BigIcon/<name>" (the evolution card's whole-body
// picture). Each is drawn once, by a small software rasteriser over the model's triangles with its
// vertex colours and a key light, on a backdrop in the beast's own colours.
void RegisterBeastPortraits();
