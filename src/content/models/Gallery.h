#pragma once
// The model gallery (`eggborn --gallery`): every creature of the body plans on a lawn, in a grid
// with its name over it, each playing its animation states in turn, under a camera and a sun.
// Builds into the current scene; needs the creature plans (throws TableError when one is broken).
#include <string>
#include <vector>

struct GalleryOptions {
    std::vector<std::string> names;  // empty: every plan, in plan order
    int columns = 10;
    float cell = 4.5f;             // metres between neighbours
    bool cycle = true;             // play the states in turn (false: hold `state`)
    std::string state = "Idle_1";  // the state held when not cycling
    float stateTime = 0.5f;        // normalized time the held state is shown at
};

void BuildGalleryScene();
void BuildGalleryScene(const GalleryOptions& options);
