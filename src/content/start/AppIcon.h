#pragma once
// The game's icon for desktops: the first egg of the egg table on a lacquer-red tile with a gold
// frame, painted from the egg's own model like the start screen's portraits. `size` pixels square.
#include "platform/ui/Picture.h"

engine::PicturePtr AppIcon(int size);
