#pragma once
// Pictures of the world's menus (settings, skill wheel, rewards, boss menus, maps), drawn in code in
// the start screens' manner: dark lacquer, gold rims, jade and cinnabar accents. Sizes are pixels.
#include <glm/glm.hpp>
#include <string>

#include "platform/ui/Picture.h"

namespace menuart {

// A pill switch: jade with the knob right (on), slate with the knob left (off).
engine::PicturePtr Switch(int width, int height, bool on);
// A choice chip: dark with a thin rim, or (selected) gold.
engine::PicturePtr Chip(int width, int height, bool selected);
// A slider's groove, its gold fill and its round knob.
engine::PicturePtr SliderTrack(int width, int height);
engine::PicturePtr SliderFill(int width, int height);
engine::PicturePtr SliderKnob(int size);
// A round cinnabar close button with a cross.
engine::PicturePtr CloseButton(int size);
// A thin gold rule with a diamond in the middle (section dividers).
engine::PicturePtr Divider(int width, int height);
// A round icon plate with a symbol (tiles of the skill wheel and the boss list).
engine::PicturePtr Medallion(int size, glm::vec4 inner, glm::vec4 outer);
// A small play triangle in a circle (the video icon).
engine::PicturePtr VideoBadge(int size);

// A boss's emblem on a medallion in its arena's colour: 0 scorpion, 1 ape, 2 dragon, 3 whale, 4 fox.
engine::PicturePtr BossEmblem(int index, int size);
// A skill's icon: a medallion in the colour of its element with the element's sign (lava, frost,
// dragon breath, quake, tide, poison, wind, moon, thunder, fox fire), chosen from the skill's name.
engine::PicturePtr SkillIcon(const std::string& skillName, int size);
// A crossed-swords badge (the challenge button).
engine::PicturePtr SwordsIcon(int size);

// A lacquered treasure chest, shut or open with light spilling out.
engine::PicturePtr Chest(int size, bool open);

}  // namespace menuart
