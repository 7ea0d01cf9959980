#pragma once
// The colours of the big world's ground, so each region reads at a glance from the beast's camera:
// every region paints its own pattern over its two ground colours (the meadow's clover and flower
// specks, the shore's ripples and dune grass, the island's moss, the plain's patchwork of fields, the
// maple slope's red and gold litter, the pine moor's stone fields, the harbour's paved quay, the
// crag's strata), then hollows grow darker and lusher and crests drier, slopes show earth and cliffs
// rock, trodden paths join each birth point to its landmark, its neighbours and the portals, and the
// shore runs to sand, wet sand and sea bed. Deterministic: the same layout always paints the same.
#include <glm/glm.hpp>
#include <vector>

#include "content/world/WorldLayout.h"

class GroundPaint {
  public:
    explicit GroundPaint(const WorldLayout& layout);

    // The ground's colour at `p` (metres; p.y is the ground's height there), for a surface of that
    // slope (0 flat to 1 vertical).
    glm::vec4 Colour(float slope, glm::vec3 p) const;
    // How much of a path lies under (x, z): 0 off every path, 1 along its middle.
    float PathAt(float x, float z) const;

  private:
    enum class Theme { Meadow, Shore, Island, Plain, Maple, Pines, Harbour, Crag };
    struct Path {
        glm::vec2 a, b;
        float halfWidth;
    };
    glm::vec3 RegionColour(std::size_t region, float patch, float speck, float slope, glm::vec3 p) const;
    void AddPath(glm::vec3 a, glm::vec3 b, float halfWidth);

    const WorldLayout& _layout;
    std::vector<Theme> _themes;
    std::vector<Path> _paths;
};
