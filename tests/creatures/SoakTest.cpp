// A short seeded soak: the beast roams its first region for a minute of game time while monsters
// chase, flee, are struck down and revive. Nothing is lost, nothing piles up, nothing leaves the mesh.
// scripts/soak-monsters runs the same for ten minutes (or as long as asked) through the console.
#include <cstdio>
#include <string>

#include "CreatureFixture.h"

namespace {
struct Census {
    int monsters = -1, live = 0, bodies = 0, hidden = 0, onMesh = 0, offMesh = 0;
    long objects = 0;
};

Census Parse(const std::string& line) {
    Census c;
    std::sscanf(line.c_str(), "monsters=%d live=%d bodies=%d hidden=%d onMesh=%d offMesh=%d objects=%ld",
                &c.monsters, &c.live, &c.bodies, &c.hidden, &c.onMesh, &c.offMesh, &c.objects);
    return c;
}
}  // namespace

class Soak : public CreatureFixture {
  protected:
    Census Count() {
        Console("enemy count");
        const auto& out = engine::Console::Current().output();
        for (auto it = out.rbegin(); it != out.rend(); ++it)
            if (it->rfind("monsters=", 0) == 0) return Parse(*it);
        return {};
    }
};

TEST_F(Soak, AMinuteInARegionLosesNothingAndGrowsNothing) {
    // A beast too tough to fall, so the fighting goes on.
    Console("pref set maxHp float 1000000");
    Console("pref set hp float 1000000");
    Run(3);
    const Census filled = Count();
    ASSERT_GT(filled.monsters, 20);
    Census settled;
    const char* moves[] = {"input move 0 1 2", "input move 1 0 2", "input move 0 -1 2", "input move -1 0 2"};
    for (int second = 0; second < 60; ++second) {
        if (second % 3 == 0) Console(moves[(second / 3) % 4]);
        // Blows on a few monsters in turn: some flee, some turn on the beast, some die.
        Console("enemy hit " + std::to_string((second * 7) % filled.monsters) + " 70");
        Console("enemy hit " + std::to_string((second * 11 + 3) % filled.monsters) + " 40");
        Run(1);
        const Census now = Count();
        ASSERT_EQ(now.monsters, filled.monsters) << "at " << second << " s";
        ASSERT_EQ(now.offMesh, 0) << "at " << second << " s";
        if (second == 20) settled = now;
    }
    const Census end = Count();
    EXPECT_GT(end.bodies + end.live, 0);
    // Effects come and go; the world holds no more objects than after its first third.
    EXPECT_LE(end.objects, settled.objects + 40);
}
