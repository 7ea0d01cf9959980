/*
 * Keeps a list of short-lived texts, each pinned to a world point. Show() appends an entry whose
 * starting velocity, acceleration and lifetime depend on its style, Update() moves and ages the
 * entries and drops the expired ones, and Draw() projects the anchors and submits the text.
 * Offsets stay in reference pixels until Draw() scales them, so a resize needs no change to stored
 * entries.
 */
#include "platform/render/FloatingTextSystem.h"

#include <algorithm>

#include "platform/render/WorldTextDrawer.h"

namespace engine {

float FloatingTextSystem::Entry::alpha() const {
    // A lifetime of 1.2 starts fading at 0.8; at age 1.0 half of the colour's own alpha is left.
    const float fadeStart = lifetime * (2.0f / 3.0f);
    if (age <= fadeStart) return params.color.a;
    return params.color.a * std::clamp(1.0f - (age - fadeStart) / (lifetime - fadeStart), 0.0f, 1.0f);
}

float FloatingTextSystem::Entry::scale() const {
    if (params.style != FloatingTextStyle::Damage) return 1;
    const float t = std::clamp(age / 0.15f, 0.0f, 1.0f);
    return 1.6f - 0.6f * t;
}

// Xorshift can never leave a state of zero, so a zero seed becomes 1.
FloatingTextSystem::FloatingTextSystem(std::uint32_t seed) : _rng(seed ? seed : 1) {}

void FloatingTextSystem::Show(glm::vec3 worldPosition, std::string text, const FloatingTextParams& params) {
    Entry e;
    e.text = std::move(text);
    e.anchor = worldPosition;
    e.params = params;
    if (params.style == FloatingTextStyle::Damage) {
        // xorshift keeps the drift deterministic for a given seed.
        _rng ^= _rng << 13;
        _rng ^= _rng >> 17;
        _rng ^= _rng << 5;
        // The remainder 0..2000 maps to -1..1; at speed 20 the sideways drift is at most 40 pixels
        // per second.
        const float r = float(_rng % 2001) / 1000.0f - 1.0f;
        e.velocity = {r * params.speed * 2.0f, params.speed * 10.0f};
        e.acceleration = params.verticalAcceleration * params.accelerationFactor * 100.0f;
        e.lifetime = 1.2f;
    } else {
        e.velocity = {0, params.speed * 5.0f};
        e.acceleration = params.verticalAcceleration * (1.0f + params.accelerationFactor) * 100.0f;
        e.lifetime = 1.5f;
    }
    _entries.push_back(std::move(e));
}

void FloatingTextSystem::Update(float deltaTime) {
    for (auto& e : _entries) {
        e.age += deltaTime;
        // Uses the velocity from before this step, so it must run before the velocity line; with
        // constant acceleration the path is then the same at any frame rate.
        e.offset += e.velocity * deltaTime + glm::vec2(0, 0.5f * e.acceleration * deltaTime * deltaTime);
        e.velocity.y += e.acceleration * deltaTime;
    }
    _entries.erase(
        std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.age >= e.lifetime; }),
        _entries.end());
}

void FloatingTextSystem::Draw(Canvas2D& canvas, const CameraView& camera, glm::ivec2 size,
                              WorldTextDrawer& drawer) const {
    const float pixel = float(size.y) / 1080.0f;
    for (const auto& e : _entries) {
        const glm::vec3 screen = camera.WorldToScreen(e.anchor, size);
        if (screen.z <= 0 || screen.z > camera.farClipPlane) continue;
        const glm::vec2 centre = glm::vec2(screen) + glm::vec2(e.offset.x, -e.offset.y) * pixel;
        glm::vec4 color = e.params.color;
        color.a = e.alpha();
        drawer.DrawText(canvas, e.text, centre, e.params.size * e.scale() * pixel, color);
    }
}

}  // namespace engine
