// Floating texts, particles and screen effects: motion and lifetimes, deterministic per seed.
#include <gtest/gtest.h>

#include "platform/render/FloatingTextSystem.h"
#include "platform/render/NullCanvas.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ScreenEffects.h"
#include "platform/render/WorldTextDrawer.h"

namespace {

using engine::FloatingTextParams;
using engine::FloatingTextStyle;

// Follows one damage and one recovery text through motion, fading and removal. Entries keep the
// order of the Show calls, so index 0 is the damage text until it expires and index 1 the recovery
// text.
TEST(FloatingText, DamageRisesThenFallsAndRecoveryKeepsRising) {
    engine::FloatingTextSystem texts(7);
    FloatingTextParams damage;  // white, speed 20, vertical acceleration -1, factor 4
    texts.Show({0, 0, 0}, "- 12", damage);
    FloatingTextParams heal;
    heal.color = {0, 1, 0, 1};
    heal.verticalAcceleration = 0.5f;
    heal.accelerationFactor = 0;
    heal.style = FloatingTextStyle::Recovery;
    texts.Show({0, 0, 0}, "+ 5", heal);
    std::vector<float> dmgY, healY;
    // Sixty steps make exactly one second, which is shorter than both lifetimes, so both indexes
    // stay valid for the whole loop.
    for (int i = 0; i < 60; ++i) {
        texts.Update(1.0f / 60);
        dmgY.push_back(texts.entries()[0].offset.y);
        healY.push_back(texts.entries()[1].offset.y);
    }
    const float peak = *std::max_element(dmgY.begin(), dmgY.end());
    EXPECT_GT(peak, 30);
    // The 10 unit margin makes sure the text really came down again and did not merely level off
    // at its peak.
    EXPECT_LT(dmgY.back(), peak - 10) << "pulled back down";
    for (std::size_t i = 1; i < healY.size(); ++i) ASSERT_GT(healY[i], healY[i - 1]);
    EXPECT_GT(texts.entries()[0].scale(), 0.99f);
    // Damage texts go after 1.2 s, recovery texts after 1.5 s, fading first.
    for (int i = 0; i < 15; ++i) texts.Update(1.0f / 60);
    // 60 + 15 steps are 1.25 s: past the damage text's 1.2 s but short of the recovery text's 1.5
    // s. The survivor has moved from index 1 to index 0.
    ASSERT_EQ(texts.entries().size(), 1u);
    EXPECT_EQ(texts.entries()[0].text, "+ 5");
    EXPECT_LT(texts.entries()[0].alpha(), 0.8f);
    texts.Update(1);
    EXPECT_TRUE(texts.entries().empty());
}

TEST(FloatingText, DrawsThroughTheRegisteredDrawerAtTheProjectedPoint) {
    // Takes the place of the real drawer and keeps what it is handed. The text is copied into a
    // std::string because a string_view does not own its characters. Only the size of the latest
    // call is kept.
    struct Recorder : engine::WorldTextDrawer {
        std::vector<std::pair<std::string, glm::vec2>> calls;
        float size = 0;
        void DrawText(engine::Canvas2D&, std::string_view t, glm::vec2 c, float px, glm::vec4) override {
            calls.emplace_back(std::string(t), c);
            size = px;
        }
    } recorder;
    engine::FloatingTextSystem texts;
    FloatingTextParams p;
    p.size = 100;
    texts.Show({0, 0, 10}, "- 99999", p);
    // The camera sits at the origin and looks along +z, so this text is behind it and must be
    // skipped instead of being projected to a mirrored point.
    texts.Show({0, 0, -10}, "behind", p);
    engine::CameraView cam;
    cam.position = {0, 0, 0};
    engine::NullCanvas canvas({1920, 1080});
    // Draw runs without any Update before it, so the text is still at age zero, where the pop-in
    // scale is largest: 100 * 1.6 = 160 pixels. Straight ahead of the camera means the middle of
    // the 1920 x 1080 canvas, (960, 540).
    texts.Draw(canvas, cam, {1920, 1080}, recorder);
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].first, "- 99999");
    EXPECT_NEAR(recorder.calls[0].second.x, 960, 1);
    EXPECT_NEAR(recorder.calls[0].second.y, 540, 1);
    EXPECT_NEAR(recorder.size, 160, 1) << "pops in at 1.6x";
    // The built-in drawer puts quads on the canvas for ASCII text.
    engine::SetWorldTextDrawer(nullptr);
    texts.Draw(canvas, cam, {1920, 1080}, engine::GetWorldTextDrawer());
    // The visible text has seven characters, so more than ten quads means that the drawer spends
    // more than one on a character.
    EXPECT_GT(canvas.quads().size(), 10u);
    for (const auto& q : canvas.quads()) ASSERT_NEAR(q.quad.corners[0].y, 540, 100);
}

// Two systems with the same seed and the same calls must agree. The comparison at 0.1 s is exact,
// not approximate, because equal seeds and equal steps have to give identical floats.
TEST(Particles, PresetsEmitExpireAndReplayPerSeed) {
    for (const char* name : {"Blood", "LevelUp", "Evolution", "Hatching"}) {
        engine::ParticleSystem a(3), b(3);
        a.Play(engine::ParticleEffect::Preset(name), {1, 2, 3});
        b.Play(engine::ParticleEffect::Preset(name), {1, 2, 3});
        SCOPED_TRACE(name);
        // Checked before any Update: a preset emits its full count inside Play.
        EXPECT_EQ(a.particles().size(), std::size_t(engine::ParticleEffect::Preset(name).count));
        a.Update(0.1f);
        b.Update(0.1f);
        EXPECT_EQ(a.particles()[5].position, b.particles()[5].position);
        // Five more seconds outlast the particles of all four presets.
        a.Update(5);
        EXPECT_TRUE(a.particles().empty());
    }
}

TEST(Particles, RingsSpreadOutAndTrailsFollowTheirEmitter) {
    engine::ParticleSystem ps(1);
    ps.Play(engine::ParticleEffect::Preset("LevelUp"), {0, 0, 0});
    for (const auto& p : ps.particles())
        ASSERT_NEAR(glm::length(glm::vec2(p.position.x, p.position.z)), 0.6f, 1e-3f);
    ps.Update(0.3f);
    // From a radius of 0.6, every particle has to travel more than 0.2 outwards in 0.3 s. Height
    // is left out, since the ring lies in the x-z plane.
    for (const auto& p : ps.particles()) ASSERT_GT(glm::length(glm::vec2(p.position.x, p.position.z)), 0.8f);
    // Empties the system so that the counts below belong to the trail alone.
    ps.Clear();
    engine::ParticleEffect trail;
    trail.shape = engine::ParticleShape::Trail;
    trail.count = 100;  // per second
    trail.duration = 1;
    trail.gravity = 0;
    // The returned id is what MoveEmitter and Stop use to address this emitter later.
    const int id = ps.Play(trail, {0, 0, 0});
    ps.Update(0.5f);
    const std::size_t first = ps.particles().size();
    // 100 per second for half a second gives 50; the slack of 2 allows for rounding at the ends of
    // the interval.
    EXPECT_NEAR(double(first), 50, 2);
    ps.MoveEmitter(id, {10, 0, 0});
    ps.Update(0.1f);
    // The newest particle is the last one in the list, so it shows where the emitter is now: near
    // x = 10, not at its old place.
    EXPECT_GT(ps.particles().back().position.x, 9);
    ps.Stop(id);
    const std::size_t stopped = ps.particles().size();
    ps.Update(0.1f);
    // Less or equal, not equal: a stopped emitter adds nothing, while its living particles may
    // still run out.
    EXPECT_LE(ps.particles().size(), stopped);
    engine::ParticleSystem low(1);
    low.SetReduced(true);
    low.Play(engine::ParticleEffect::Preset("Blood"), {});
    // The count is read straight after Play, so the reduction has to be switched on before the
    // burst is emitted.
    EXPECT_EQ(low.particles().size(), 20u);
}

TEST(ScreenEffects, ShakeFadesAndBlurAndZoomRiseAndFall) {
    engine::ScreenEffects fx;
    EXPECT_EQ(fx.ShakeOffset(glm::quat(1, 0, 0, 0)), glm::vec3(0));
    fx.Shake(0.2f, 15, 0.5f);
    float biggest = 0;
    // The shake swings back and forth and a single sample could fall near zero, so the largest
    // offset over 0.1 s is taken.
    for (int i = 0; i < 6; ++i) {
        fx.Update(1.0f / 60);
        biggest = std::max(biggest, glm::length(fx.ShakeOffset(glm::quat(1, 0, 0, 0))));
    }
    EXPECT_GT(biggest, 0.05f);
    // 1.42 is just over the square root of 2: the longest offset when two perpendicular axes each
    // swing by the full 0.5.
    EXPECT_LE(biggest, 0.5f * 1.42f);
    // Together with the six frames this makes 0.3 s, beyond the 0.2 s of the shake.
    fx.Update(0.2f);
    EXPECT_FALSE(fx.shaking());
    EXPECT_EQ(fx.ShakeOffset(glm::quat(1, 0, 0, 0)), glm::vec3(0));

    fx.RadialBlur({0.52f, 0.48f}, 2, 0.25f);
    fx.Zoom({0.51f, 0.5f}, 2, 0.5f);
    EXPECT_FLOAT_EQ(fx.State().blurStrength, 0);
    // One second is the middle of the two second effects, where both reach their full strength.
    // They start from 0 and are back at 0 once 1 + 0.5 + 0.6 = 2.1 s have passed.
    fx.Update(1);
    EXPECT_NEAR(fx.State().blurStrength, 0.25f, 1e-4f);
    EXPECT_NEAR(fx.State().zoomAmount, 0.5f, 1e-4f);
    EXPECT_EQ(fx.State().blurCenter, glm::vec2(0.52f, 0.48f));
    fx.Update(0.5f);
    EXPECT_LT(fx.State().zoomAmount, 0.5f);
    fx.Update(0.6f);
    EXPECT_FLOAT_EQ(fx.State().zoomAmount, 0);
}

}  // namespace
