// The player hears once when progress stops being saved, and once when it is saved again.
#include <gtest/gtest.h>

#include "host/HostBridgeFixture.h"
#include "host/SaveNotice.h"
#include "platform/prefs/MemoryPrefStore.h"

namespace {

// A store whose trouble the test decides.
class TroubledPrefs : public engine::MemoryPrefStore {
  public:
    engine::PrefsSaveState state;
    engine::PrefsSaveState SaveState() const override { return state; }
};

using Strings = std::vector<std::string>;

TEST_F(HostBridgeTest, SaveTroubleIsToldOnceEachWayInThePlayersLanguage) {
    for (const int market : {0, 1}) {
        SCOPED_TRACE(market);
        Make(market, 0);
        TroubledPrefs troubled;
        engine::SetPrefs(&troubled);
        eng->AddSystem<SaveNotice>();
        eng->Step(5);
        EXPECT_EQ(Toasts(), Strings{});

        troubled.state = {false, engine::PrefsProblem::DiskFull, "database or disk is full"};
        eng->Step(30);  // failing writes, frame after frame
        troubled.state = {};
        eng->Step(5);
        troubled.state = {false, engine::PrefsProblem::Other, "disk I/O error"};
        eng->Step(5);
        if (market == 1)
            EXPECT_EQ(Toasts(),
                      (Strings{"进度无法保存：磁盘已满", "进度已恢复保存", "进度无法保存：disk I/O error"}));
        else
            EXPECT_EQ(Toasts(),
                      (Strings{"Progress cannot be saved: the disk is full", "Progress is being saved again",
                               "Progress cannot be saved: disk I/O error"}));
        Drop();
        engine::SetPrefs(prefs.get());
        host.ClearCalls();
    }
}

}  // namespace
