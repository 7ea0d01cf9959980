#pragma once
// The beasts' pictures, painted from their own models: "Portrait/<name>" (the HUD's round portrait,
// the head and shoulders three-quarter on) and "BigIcon/<name>" (the evolution card's whole-body
// picture). Each is drawn once, by a small software rasteriser over the model's triangles with its
// vertex colours and a key light, on a backdrop in the beast's own colours.
void RegisterBeastPortraits();

namespace engine {
class Model;
class Picture;
}  // namespace engine
// The same painting for any model (the start screen's egg pictures): the whole model, turned by
// `yaw` and tilted by `pitch` degrees, over what the picture holds, transparent ground included.
void PaintModelInto(engine::Picture& pic, const engine::Model& model, float yaw, float pitch);
