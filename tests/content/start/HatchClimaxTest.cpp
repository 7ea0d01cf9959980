// The hatching's climax, driven as a player would: cracks spread over the hatching egg, the egg
// bursts into shell pieces when the hatching ends, and the reveal banner names the new beast.
#include "content/start/EggCracks.h"
#include "content/start/HatchClimax.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"
#include "progression/PlayerTable.h"
#include "support/GameFixture.h"

namespace {

class HatchClimaxTest : public GameFixture {};

TEST_F(HatchClimaxTest, TheEggCracksBurstsAndTheBannerNamesTheNewBeast) {
    Launch();
    Run(2.5f);
    Console("click Canvas/StartPanel/StartBtn");
    Run(0.5f);
    Console("click Canvas/DrawPanel/drawBtn");
    Run(9.0f);
    auto* climax = Find("HatchClimax")->GetComponent<HatchClimax>();
    ASSERT_NE(climax, nullptr);
    engine::GameObject* banner = climax->banner.get();
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->activeSelf());
    Console("click Canvas/LuckyGetPanel/StartHatchBtn");
    auto cracks = [&] {
        int shown = 0;
        const std::string path =
            "Stage/Pedestal/HatchEgg/EggPoint/Egg" + std::to_string(engine::Prefs().GetInt("EggId", 0));
        engine::GameObject* display = Find(path);
        engine::Transform* egg = display ? &display->transform() : nullptr;
        for (int i = 0; egg && i < egg->childCount(); ++i)
            shown += egg->GetChild(i)->gameObject().name() == "Cracks" &&
                     egg->GetChild(i)->gameObject().activeSelf();
        return shown;
    };
    Run(1.0f);
    EXPECT_EQ(cracks(), 0) << "the shell is whole at first";
    Run(2.5f);
    const int halfway = cracks();
    EXPECT_GE(halfway, 1);
    Run(1.1f);  // just before the end of the five seconds
    EXPECT_GT(cracks(), halfway);
    EXPECT_EQ(climax->bursts(), 0);
    Run(0.6f);
    EXPECT_EQ(climax->bursts(), 1);
    EXPECT_GT(climax->pieces(), 10);
    Run(0.5f);
    EXPECT_TRUE(banner->activeSelf());
    const engine::Text* name = climax->beastName.get();
    EXPECT_EQ(name->text(), PlayerTable::Instance().monsterName());
    EXPECT_FALSE(name->text().empty());
    Run(2.0f);
    EXPECT_EQ(climax->pieces(), 0) << "the pieces are gone again";
}

}  // namespace
