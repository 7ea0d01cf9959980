// The bot's judgement of a monster above its band: a crag's bigger white tiger is a fight a new
// divine beast wins easily, a vermilion bird five levels over the band or a tiger for a beast of the
// rank below is not.
#include <gtest/gtest.h>

#include "bot/AutoPlayer.h"
#include "progression/EnemyTable.h"
#include "progression/PlayerTable.h"
#include "support/GameFixture.h"

namespace {
class PreyChoice : public GameFixture {
  protected:
    // The record's monster as the world spawns its biggest kin (three levels up, 1.3 times as strong).
    static EnemyInfo Biggest(EnemyType type) {
        EnemyInfo e = EnemyTable::Instance().GetEnemyInfo(static_cast<int>(type));
        e.lv += 3;
        e.hp *= 1.3f;
        e.atkValue *= 1.3f;
        return e;
    }
};
}  // namespace

TEST_F(PreyChoice, AMonsterAboveTheBandIsTakenOnlyWhenTheBeastWinsWithHalfItsHealth) {
    Launch();
    struct Case {
        int lv, rank, index;
        EnemyType monster;
        bool beatable;
    };
    const Case cases[] = {
        {41, 4, 3, EnemyType::白虎, true},  // vermilion bird at the crag: its biggest tigers
        {41, 4, 0, EnemyType::白虎, true},  // the rank's cheapest beast as well
        {49, 4, 3, EnemyType::金乌, true},
        {49, 4, 3, EnemyType::青龙, false},  // a dragon over twice its health
        {31, 3, 0, EnemyType::白虎, false},  // a beast of the rank below
    };
    for (const Case& c : cases) {
        Console("grow " + std::to_string(c.lv));
        Console("beast " + std::to_string(c.rank) + " " + std::to_string(c.index));
        SCOPED_TRACE("level " + std::to_string(c.lv) + " beast " + std::to_string(c.index));
        EXPECT_EQ(AutoPlayer::Beatable(Biggest(c.monster)), c.beatable);
    }
}
