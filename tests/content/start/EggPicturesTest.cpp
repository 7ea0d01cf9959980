// The egg pictures of the wheel's cards and the egg-won panel are painted from the eggs' own
// models: each picture holds an upright egg in the colours of its own shell, not another egg's.
#include <gtest/gtest.h>

#include "content/models/BodyPlans.h"
#include "content/start/StartArt.h"
#include "content/tables/TableLoader.h"
#include "progression/EggTable.h"

TEST(EggPictures, EachIsPaintedFromItsOwnEggModel) {
    TableLoader::RegisterAll();
    const auto& eggs = EggTable::Instance().eggInfos;
    ASSERT_EQ(eggs.size(), 4u);
    std::vector<glm::vec3> shells;
    for (const EggInfo& e : eggs)
        shells.push_back(glm::vec3(BodyPlans::Find(e.modelTemplate.substr(4))->body.color));
    for (int i = 0; i < 4; ++i) {
        const engine::PicturePtr pic = startart::EggPortrait(i, 220, 260);
        ASSERT_TRUE(pic);
        glm::ivec2 lo(pic->width(), pic->height()), hi(-1);
        glm::vec3 sum(0);
        int solid = 0;
        for (int y = 0; y < pic->height(); ++y)
            for (int x = 0; x < pic->width(); ++x) {
                const glm::vec4 c = pic->GetPixel(x, y);
                if (c.a < 0.99f) continue;
                lo = glm::min(lo, glm::ivec2(x, y));
                hi = glm::max(hi, glm::ivec2(x, y));
                sum += glm::vec3(c);
                ++solid;
            }
        ASSERT_GT(solid, 220 * 260 / 6) << eggs[i].name << ": the egg fills its picture";
        EXPECT_GT(hi.y - lo.y, (hi.x - lo.x) * 0.9f) << eggs[i].name << ": an egg stands upright";
        const glm::vec3 mean = sum / float(solid);
        int nearest = 0;
        for (int k = 1; k < 4; ++k)
            if (glm::length(mean - shells[k]) < glm::length(mean - shells[nearest])) nearest = k;
        EXPECT_EQ(nearest, i) << eggs[i].name << "'s picture has another egg's colours";
    }
}
