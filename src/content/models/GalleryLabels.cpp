/*
 * Computes a font size for each label from the distance to its nearest neighbours, comparing every
 * pair of slots and keeping results in slot order.
 */
#include "content/models/GalleryLabels.h"

#include <algorithm>
#include <cmath>
#include <limits>

std::vector<LabelFit> FitGridLabels(const std::vector<LabelSlot>& slots, float largest) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    std::vector<LabelFit> out(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const LabelSlot& s = slots[i];
        // Room across: the nearest neighbour of the same row on either side (half the gap each).
        float across = kInf, up = kInf;
        for (std::size_t j = 0; j < slots.size(); ++j) {
            if (j == i) continue;
            const LabelSlot& o = slots[j];
            if (o.row == s.row)
                across = std::min(across, std::abs(o.at.x - s.at.x));
            else
                up = std::min(up, std::abs(o.at.y - s.at.y));
        }
        // Labels 60 apart with width1 = 3 get 60 * 0.92 / 3 = 18.4, and the 8% left over is the
        // gap. Without a neighbour in that direction, only `largest` limits the size.
        const float byWidth = across < kInf ? across * 0.92f / std::max(s.width1, 1e-3f) : largest;
        const float byHeight = up < kInf ? up * 0.9f / std::max(s.height1, 1e-3f) : largest;
        const float size = std::max(0.0f, std::min({largest, byWidth, byHeight}));
        out[i] = {size, {s.width1 * size, s.height1 * size}};
    }
    return out;
}
