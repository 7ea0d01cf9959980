#pragma once
// Floating combat text: numbers that pop up over a world point and drift in screen space.
//
// Motion (in pixels of a 1080-row reference screen, scaled to the drawable height; up is +):
// - Damage style: pops in at 1.6x size, jumps up at speed x 10 px/s with a small random sideways
//   drift, and is pulled by verticalAcceleration x accelerationFactor x 100 px/s^2 (the usual
//   -1 and 4 make it rise and fall back); lives 1.2 s.
// - Recovery style: rises at speed x 5 px/s, accelerated by verticalAcceleration x
//   (1 + accelerationFactor) x 100 px/s^2; lives 1.5 s.
// Both fade out over the last third of their life. Size is the glyph height in reference pixels.
// Update() advances by the frame's time; texts behind the camera are not drawn.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/render/Canvas2D.h"
#include "platform/render/SceneView.h"

namespace engine {

class WorldTextDrawer;

enum class FloatingTextStyle : std::uint8_t { Damage, Recovery };

struct FloatingTextParams {
    glm::vec4 color{1, 1, 1, 1};
    float size = 40;
    float speed = 20;
    float verticalAcceleration = -1;
    float accelerationFactor = 4;
    FloatingTextStyle style = FloatingTextStyle::Damage;
};

class FloatingTextSystem {
  public:
    struct Entry {
        std::string text;
        glm::vec3 anchor{0};
        FloatingTextParams params;
        glm::vec2 offset{0};    // reference pixels from the anchor's screen point, y up
        glm::vec2 velocity{0};  // reference pixels per second
        float acceleration = 0;
        float age = 0, lifetime = 1;
        float alpha() const;
        float scale() const;
    };

    explicit FloatingTextSystem(std::uint32_t seed = 1);
    void Show(glm::vec3 worldPosition, std::string text, const FloatingTextParams& params);
    void Update(float deltaTime);
    void Clear() { _entries.clear(); }
    const std::vector<Entry>& entries() const { return _entries; }
    // Submits every live text to the canvas through `drawer`.
    void Draw(Canvas2D& canvas, const CameraView& camera, glm::ivec2 size, WorldTextDrawer& drawer) const;

  private:
    std::vector<Entry> _entries;
    std::uint32_t _rng;
};

}  // namespace engine
