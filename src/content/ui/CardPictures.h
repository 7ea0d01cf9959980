#pragma once
// The pictures of the level-up cards, drawn in code: "Icon/Card/<card>" (a symbol of what the card
// gives: claws, shield, heart, wind, growth, hourglass, spirit flame) and the card backgrounds by
// rarity slot, "Card/Item/<0-3>", "Card/Name/<0-3>", "Card/Desc/<0-3>", "Card/Select/<0-3>" (0 the
// free card, 1 rare, 2 epic, 3 mythic).
#include <glm/glm.hpp>

void RegisterCardPictures();
// The colour of rarity slot 0..3.
glm::vec4 RarityColour(int slot);
