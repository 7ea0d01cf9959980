#pragma once
// The model gallery (`eggborn --gallery`, or `load 99` from the console), for looking at the art.
//
// One creature at a time, large, turning on a turntable, with its name and rank over it and a
// button for every state of its animation controller along the bottom. Keys: Left / Right the
// previous / next creature, Up / Down or 1-9 the state, Space stops or starts the turntable, G or
// Tab the overview page: every creature in a grid under a label that fits its cell at any window
// size (GalleryCtrl keeps them from overlapping). Builds into the current scene; needs the creature
// plans (throws TableError when one is broken).
#include <string>
#include <vector>

struct GalleryOptions {
    std::vector<std::string> names;  // empty: every plan, in plan order
    bool overview = false;           // open on the overview page
    std::string first;               // the creature shown first (empty: the first name)
    std::string state;               // hold this state still, at `stateTime` (empty: play it)
    float stateTime = 0.5f;          // normalized time the held state is shown at
};

void BuildGalleryScene();
void BuildGalleryScene(const GalleryOptions& options);
