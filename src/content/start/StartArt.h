#pragma once
// The start screen's pictures, drawn in code: the title emblem, the four egg portraits, framed
// panels, lacquer buttons, the wheel's cells and halo frames, glows, the progress bar and icons.
// Every function makes a fresh picture, but for the emblem and the loading backdrop, which the boot,
// start and world screens share while one of them shows it (Picture::Shared); sizes are pixels
// (drawn at the reference layout size).
#include <glm/glm.hpp>

#include "platform/ui/Picture.h"

namespace startart {

enum class ButtonStyle { Gold, Red, Jade };

engine::PicturePtr TitleEmblem(int width, int height);
// Egg `index` (EggType order: lava, dark frost, scales, fire dragon), painted from its 3D model over
// a glow of its colour on a transparent ground.
engine::PicturePtr EggPortrait(int index, int width, int height);
// A dark panel with a gold double frame and corner ornaments (sliced: corners stay sharp).
engine::PicturePtr FramedPanel(int width, int height, glm::vec4 fill = {0.07f, 0.05f, 0.11f, 0.88f});
engine::PicturePtr ButtonPicture(ButtonStyle style, int width, int height);
// A wheel cell's card, the halo over a cell, the winner's frame.
engine::PicturePtr CellCard(int width, int height, glm::vec4 tint);
engine::PicturePtr HaloFrame(int width, int height);
engine::PicturePtr WinnerFrame(int width, int height);
// A soft round glow, brightest at the centre.
engine::PicturePtr Glow(int diameter, glm::vec4 color);
// Rays from the centre (the reward burst).
engine::PicturePtr Sunburst(int diameter, glm::vec4 color, int rays = 16);
// A thin decorative ring with beads (the running wheel's frame).
engine::PicturePtr BeadRing(int diameter, glm::vec4 color);
engine::PicturePtr BarBack(int width, int height);
engine::PicturePtr BarFill(int width, int height, glm::vec4 left, glm::vec4 right);
engine::PicturePtr GearIcon(int size, glm::vec4 color);
// A ribbon banner for panel titles.
engine::PicturePtr Ribbon(int width, int height);
// How wide a title over Ribbon(width, ...) may be: inside its red band, clear of the gold edge.
inline float RibbonTextWidth(int width) { return width * 0.72f; }
// Full-screen backdrop of the loading screen.
engine::PicturePtr LoadingBackdrop(int width, int height);
// A vertical fade from transparent to `color` (screen vignettes).
engine::PicturePtr Fade(int width, int height, glm::vec4 top, glm::vec4 bottom);

}  // namespace startart
