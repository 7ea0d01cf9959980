#pragma once
// The overview page's labels: one under each creature of a grid, sized to its cell on the screen.
// Cells of a row sit side by side at the same height on the screen; a label may take the width
// between its neighbours and the height between its row and the next, so no two ever overlap.
#include <glm/glm.hpp>
#include <vector>

struct LabelSlot {
    glm::vec2 at{0};    // the label's centre on the canvas (layout units, y up)
    float width1 = 1;   // the text's width at font size 1
    float height1 = 1;  // and its line height
    int row = 0;
};

struct LabelFit {
    float fontSize = 0;
    glm::vec2 size{0};  // the text's box at that size
};

// Font sizes (at most `largest`) for labels centred at their slots; rows are in order top to bottom.
std::vector<LabelFit> FitGridLabels(const std::vector<LabelSlot>& slots, float largest);
