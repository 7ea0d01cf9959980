#pragma once
// The item panel's pictures of the fruit, drawn in code in the style of the card icons (a dark disc in
// a coloured ring, the fruit on it), one per ItemType: the magenta dragon fruit with its green-tipped
// scales (血龙果) and the white snow lotus round its golden heart (雪莲), as the world shows them.
#include <vector>

#include "platform/ui/Picture.h"

// The icons in the order of ItemType, `size` pixels square.
std::vector<engine::PicturePtr> ItemIcons(int size = 150);
