// The lucky wheel on its own: the halo's schedule, the stop on the cell chosen at the press, the
// analytics of every press, and the fairness of the draw.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "host/ADManager.h"
#include "host/desktop/HostSettings.h"
#include "menus/RotaryCell.h"
#include "menus/RotaryTablePanel.h"
#include "platform/engine/Engine.h"
#include "platform/host/ScriptedHost.h"
#include "platform/prefs/PrefStore.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "progression/HatchEgg.h"

using engine::GameObject;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

class LuckyWheel : public ::testing::Test {
  protected:
    void SetUp() override {
        prefs = engine::MakeMemoryPrefs();
        engine::SetPrefs(prefs.get());
        engine::SetHost(&host);
        CurrentHostSettings() = HostSettings{};
        ADManager::_instance = nullptr;
        eng = std::make_unique<engine::Engine>();
        engine::Random::Seed(77);
        GameObject::Create("ADManager")->AddComponent<ADManager>();
    }
    void TearDown() override {
        eng.reset();
        ADManager::_instance = nullptr;
        engine::SetHost(nullptr);
        engine::SetPrefs(nullptr);
    }

    // A wheel of `cells` cells with an egg display of as many eggs; not yet run.
    RotaryTablePanel& Make(int cells, bool runFirstFrame = true) {
        GameObject* root = GameObject::Create("DrawPanel");
        wheel = root->AddComponent<RotaryTablePanel>();
        GameObject* displayObject = GameObject::Create("HatchEgg");
        display = displayObject->AddComponent<HatchEgg>();
        wheel->hatchEgg = display;
        GameObject* button = GameObject::Create("drawBtn", &root->transform());
        wheel->drawBtn = button->AddComponent<engine::Button>();
        wheel->eff_TurnFrame = GameObject::Create("eff_TurnFrame", &root->transform());
        wheel->eff_SelectFrame = GameObject::Create("eff_SelectFrame", &root->transform());
        GameObject* cellsParent = GameObject::Create("Cells", &root->transform());
        wheel->rewardImgTran = cellsParent;
        for (int i = 0; i < cells; ++i) {
            GameObject* c = GameObject::Create("Cell" + std::to_string(i), &cellsParent->transform());
            auto* cell = c->AddComponent<RotaryCell>();
            cell->turnEff.emplace_back(GameObject::Create("Halo", &c->transform()));
            cell->seletEff.emplace_back(GameObject::Create("Winner", &c->transform()));
            display->Eggs.emplace_back(
                GameObject::Create("Egg" + std::to_string(i), &displayObject->transform()));
        }
        if (runFirstFrame) eng->Step(1);
        return *wheel;
    }

    // Presses draw and steps until the draw has ended; returns the halo's steps (time, cell).
    struct Step {
        double time;
        int cell;
    };
    std::vector<Step> Draw() {
        std::vector<Step> steps;
        wheel->drawBtn->Press();
        const double start = engine::Time::time();
        int last = wheel->haloIndex;
        for (int frame = 0; frame < 60 * 30 && !wheel->DrawEnd(); ++frame) {
            eng->Step(1, kFrame);
            if (wheel->haloIndex != last || (steps.empty() && wheel->haloIndex == 0)) {
                steps.push_back({engine::Time::time() - start, wheel->haloIndex});
                last = wheel->haloIndex;
            }
        }
        return steps;
    }

    bool Halo(int i) { return wheel->rewardTransArr[i]->transform().Find("Halo")->gameObject().activeSelf(); }
    bool Winner(int i) {
        return wheel->rewardTransArr[i]->transform().Find("Winner")->gameObject().activeSelf();
    }

    engine::ScriptedHost host;
    std::unique_ptr<engine::PrefStore> prefs;
    std::unique_ptr<engine::Engine> eng;
    RotaryTablePanel* wheel = nullptr;
    HatchEgg* display = nullptr;
};
}  // namespace

TEST_F(LuckyWheel, HaloSpeedsUpRunsSlowsDownAndStopsOnTheCellChosenAtThePress) {
    Make(4);
    EXPECT_FALSE(wheel->eff_TurnFrame->activeSelf());
    EXPECT_FALSE(wheel->eff_SelectFrame->activeSelf());
    wheel->drawBtn->Press();
    const int chosen = wheel->rewardIndex;
    EXPECT_TRUE(wheel->IsOnClickPlaying());
    EXPECT_TRUE(wheel->eff_TurnFrame->activeSelf());
    wheel->drawBtn->Press();  // mid-draw: only the analytics
    EXPECT_EQ(wheel->rewardIndex, chosen);
    EXPECT_EQ(host.Count("onEvent"), 2u);

    std::vector<Step> steps;
    const double start = engine::Time::time();
    int last = wheel->haloIndex;
    while (!wheel->DrawEnd() && engine::Time::time() - start < 30) {
        eng->Step(1, kFrame);
        if (wheel->haloIndex != last)
            steps.push_back({engine::Time::time() - start, last = wheel->haloIndex});
        if (wheel->haloIndex >= 0) {
            // The egg display follows the halo, and only the halo's cell glows.
            EXPECT_TRUE(display->Eggs[wheel->haloIndex]->activeSelf());
            for (int i = 0; i < 4; ++i)
                if (i != wheel->haloIndex) {
                    EXPECT_FALSE(Halo(i)) << i;
                }
        }
    }
    ASSERT_TRUE(wheel->DrawEnd());
    ASSERT_GE(steps.size(), 10u);
    EXPECT_EQ(steps.front().cell, 0);  // the first step after a press lands on cell 0
    for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_EQ(steps[i].cell, (steps[i - 1].cell + 1) % 4);
    EXPECT_EQ(steps.back().cell, chosen);
    // The whole schedule (19 x 0.05 + 2 + 16 x 0.05 + 0.5 s) runs before the halo may stop.
    EXPECT_GE(steps.back().time, 4.25 - 0.02);
    // Full speed: steps a frame-rounded 0.05 s apart; the last ones at the slow 0.37 s.
    double shortest = 1e9;
    for (std::size_t i = 1; i < steps.size(); ++i)
        shortest = std::min(shortest, steps[i].time - steps[i - 1].time);
    EXPECT_NEAR(shortest, 0.05, 0.02);
    const double lastGap = steps.back().time - steps[steps.size() - 2].time;
    EXPECT_NEAR(lastGap, 0.37, 0.02);
    EXPECT_NEAR(wheel->rewardTime, 0.37f, 1e-4f);

    // The stop: winner look on, halo off, frames swapped; 1.5 s later "EggId" is the cell.
    EXPECT_TRUE(Winner(chosen));
    EXPECT_FALSE(Halo(chosen));
    EXPECT_FALSE(wheel->IsOnClickPlaying());
    EXPECT_FALSE(wheel->eff_TurnFrame->activeSelf());
    EXPECT_TRUE(wheel->eff_SelectFrame->activeSelf());
    engine::Prefs().SetInt("EggId", -1);
    eng->RunFor(1.4f, kFrame);
    EXPECT_EQ(engine::Prefs().GetInt("EggId", -1), -1);
    eng->RunFor(0.2f, kFrame);
    EXPECT_EQ(engine::Prefs().GetInt("EggId", -1), chosen);

    // A new press from the ended state resets the looks and draws again.
    wheel->drawBtn->Press();
    EXPECT_FALSE(Winner(chosen));
    EXPECT_FALSE(wheel->eff_SelectFrame->activeSelf());
    EXPECT_TRUE(wheel->IsOnClickPlaying());
}

TEST_F(LuckyWheel, EveryCellIsEquallyLikely) {
    Make(4);
    const int draws = 800;
    std::vector<int> wins(4, 0);
    for (int d = 0; d < draws; ++d) {
        const auto steps = Draw();
        ASSERT_TRUE(wheel->DrawEnd());
        ASSERT_EQ(steps.back().cell, wheel->rewardIndex);
        ++wins[wheel->rewardIndex];
    }
    // Chi-square against the uniform distribution, 3 degrees of freedom: 16.27 is p = 0.001.
    double chi = 0;
    const double expected = draws / 4.0;
    for (int w : wins) chi += (w - expected) * (w - expected) / expected;
    EXPECT_LT(chi, 16.27) << wins[0] << " " << wins[1] << " " << wins[2] << " " << wins[3];
    for (int w : wins) EXPECT_GT(w, 0);
}

TEST_F(LuckyWheel, ASingleCellAlwaysWinsAndIsItsOwnPreviousCell) {
    Make(1);
    for (int d = 0; d < 3; ++d) {
        const auto steps = Draw();
        ASSERT_TRUE(wheel->DrawEnd());
        EXPECT_EQ(wheel->rewardIndex, 0);
        for (const Step& s : steps) EXPECT_EQ(s.cell, 0);
        EXPECT_TRUE(Winner(0));
        EXPECT_FALSE(Halo(0));
    }
}

TEST_F(LuckyWheel, ResetOnlyWhenIdle) {
    Make(4);
    wheel->drawBtn->Press();
    eng->RunFor(1.0f, kFrame);
    const float interval = wheel->rewardTime;
    wheel->RePrepare();  // a draw is running: nothing changes
    EXPECT_TRUE(wheel->IsOnClickPlaying());
    EXPECT_FLOAT_EQ(wheel->rewardTime, interval);
    EXPECT_LT(interval, 1.0f);
}

TEST_F(LuckyWheel, APressBeforeTheFirstFrameDrawsOnceAndBindsTheButtonOnce) {
    Make(4, false);
    wheel->OnClickDrawFun();
    EXPECT_TRUE(wheel->IsOnClickPlaying());
    eng->Step(1, kFrame);
    EXPECT_TRUE(wheel->IsOnClickPlaying());  // the first frame did not reset the draw
    const std::size_t before = host.Count("onEvent");
    wheel->drawBtn->Press();
    EXPECT_EQ(host.Count("onEvent"), before + 1);
}
