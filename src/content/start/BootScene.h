#pragma once
// Build 0: the boot scene. It holds the scene loader with its full-screen fade image at
// "Init/Loading", the music player and the host bridge, all of which live for the whole run.
void BuildBootScene();
