// The low level's scene scale following the machine: slow runs of frames lower it in steps to its
// floor, fast runs raise it back, single hitches and the high level leave it alone.
#include <gtest/gtest.h>

#include "platform/render/DisplaySettings.h"

using engine::DisplaySettings;

namespace {

struct AdaptiveScaleFixture : ::testing::Test {
    void SetUp() override { DisplaySettings::SetQualityLevel(1); }
    void TearDown() override {
        DisplaySettings::SetAdaptiveScale(false);
        DisplaySettings::SetQualityLevel(0);
    }
    static void Frames(int count, float seconds) {
        for (int i = 0; i < count; ++i) DisplaySettings::ReportFrameSeconds(seconds);
    }
};

TEST_F(AdaptiveScaleFixture, SlowFramesLowerTheScaleToItsFloorAndFastOnesRaiseItBack) {
    DisplaySettings::SetAdaptiveScale(true);
    const float own = DisplaySettings::RenderScale();
    Frames(19, 0.040f);
    EXPECT_FLOAT_EQ(DisplaySettings::RenderScale(), own) << "judged over a run of frames, not each one";
    Frames(1, 0.040f);
    EXPECT_LT(DisplaySettings::RenderScale(), own);
    Frames(400, 0.040f);
    EXPECT_FLOAT_EQ(DisplaySettings::AdaptiveFactor(), 0.75f);
    // Between the thresholds it holds where it is.
    Frames(200, 0.022f);
    EXPECT_FLOAT_EQ(DisplaySettings::AdaptiveFactor(), 0.75f);
    Frames(400, 0.012f);
    EXPECT_FLOAT_EQ(DisplaySettings::RenderScale(), own);
}

TEST_F(AdaptiveScaleFixture, LateFramesLowerTheScaleThoughTheAverageIsFineAndHoldItFromRising) {
    DisplaySettings::SetAdaptiveScale(true);
    // Two late frames in a run of otherwise quick ones: a good average, but a stutter the player sees.
    auto run = [](int late, float quick) {
        Frames(late, 0.036f);
        Frames(20 - late, quick);
    };
    run(1, 0.020f);
    EXPECT_FLOAT_EQ(DisplaySettings::AdaptiveFactor(), 1.0f) << "one late frame in twenty is let pass";
    run(2, 0.020f);
    EXPECT_FLOAT_EQ(DisplaySettings::AdaptiveFactor(), 0.95f);
    // Fast on average but with a late frame: it holds instead of rising back into the stutter.
    for (int i = 0; i < 10; ++i) run(1, 0.012f);
    EXPECT_FLOAT_EQ(DisplaySettings::AdaptiveFactor(), 0.95f);
    for (int i = 0; i < 2; ++i) run(0, 0.012f);
    EXPECT_FLOAT_EQ(DisplaySettings::AdaptiveFactor(), 1.0f);
}

TEST_F(AdaptiveScaleFixture, LeavesTheScaleAloneWhenOffOnTheHighLevelAndForLoadingPauses) {
    Frames(200, 0.040f);
    EXPECT_FLOAT_EQ(DisplaySettings::AdaptiveFactor(), 1.0f) << "off unless the game turns it on";
    DisplaySettings::SetAdaptiveScale(true);
    Frames(200, 0.5f);
    EXPECT_FLOAT_EQ(DisplaySettings::AdaptiveFactor(), 1.0f) << "a loading pause is not the frame rate";
    DisplaySettings::SetQualityLevel(0);
    Frames(200, 0.040f);
    EXPECT_FLOAT_EQ(DisplaySettings::RenderScale(), 1.0f);
    DisplaySettings::SetQualityLevel(1);
    EXPECT_FLOAT_EQ(DisplaySettings::AdaptiveFactor(), 1.0f);
}

}  // namespace
