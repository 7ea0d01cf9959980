#pragma once
// Build 0: the boot scene. It holds the scene loader with its full-screen fade image at
// "Init/Loading", the music player and the host bridge, all of which live for the whole run.
void BuildBootScene();

#include <vector>

#include "platform/ui/Picture.h"

// Starts painting the boot logo's pictures, each on a helper thread, and returns them: called before
// the window opens, they are ready by the logo's first frame. Hold them until the boot scene is built
// (it then shows these very pictures).
std::vector<engine::PicturePtr> PaintBootPicturesEarly();
