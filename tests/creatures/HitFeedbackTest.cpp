// What a blow shows: the head bar, the green flash, the fades and their rendering modes, and the
// effects that clear themselves away.
#include "CreatureFixture.h"
#include "creatures/Dissolve.h"
#include "creatures/EffectCtrl.h"
#include "creatures/HeadHPPanel.h"
#include "creatures/MaterialModify.h"
#include "platform/object/Prefabs.h"
#include "platform/render/Material.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using Mode = MaterialModify::RenderingMode;

class HitFeedback : public CreatureFixture {
  protected:
    // The gap of 30 m matters both ways: nearer, the monster would notice the beast and change
    // state; much farther, it would be culled and its bar hidden with it, as happens at 80 m in
    // the head bar test.
    EnemyAi* Quiet(EnemyType type, float x = 470, float z = 470) {
        PlacePlayer(x - 30, z);  // in sight, out of notice
        EnemyAi* ai = Spawn(type, x, z);
        Run(0.2f);
        return ai;
    }
};

TEST_F(HitFeedback, TheHeadBarAppearsWithTheFirstBlowFollowsTheHealthAndHidesWhenItIsGone) {
    EnemyAi* ai = Quiet(EnemyType::豺狼);
    ASSERT_NE(ai, nullptr);
    HeadHPPanel* bar = ai->headHPPanel.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isShown());
    EXPECT_FALSE(bar->bar->activeSelf());
    EXPECT_EQ(bar->LvAndName->text(),
              "Lv" + std::to_string(ai->currentEnemyInfo.lv) + " " + ai->currentEnemyInfo.aiName);
    const float max = ai->currentEnemyInfo.maxHp;
    ai->UpdateEnemyHp(0.25f * max);
    EXPECT_TRUE(bar->isShown());
    EXPECT_TRUE(bar->bar->activeInHierarchy());
    EXPECT_FLOAT_EQ(bar->hpFill(), 0.75f);
    EXPECT_FLOAT_EQ(bar->hurtFill(), 1.0f);  // the trail catches up over a second
    Run(0.5f);
    // Halfway through the second, a steady fall from 1 to 0.75 would stand at 0.875. The bounds
    // only ask that the trail has started and has not yet arrived.
    EXPECT_GT(bar->hurtFill(), 0.75f);
    EXPECT_LT(bar->hurtFill(), 0.95f);
    Run(0.6f);
    EXPECT_FLOAT_EQ(bar->hurtFill(), 0.75f);
    // A blow bigger than what is left empties and hides it; the revival refills it to full.
    ai->UpdateEnemyHp(2 * max);
    // The health itself goes below zero here, to about -1.25 of the maximum, but the fill stops at
    // 0.
    EXPECT_FLOAT_EQ(bar->hpFill(), 0);
    EXPECT_FALSE(bar->isShown());
    Run(float(ai->currentEnemyInfo.resetTime) + 0.2f);
    EXPECT_TRUE(bar->isShown());
    // On revival the bar is full at once, while the trail again needs its second to catch up,
    // hence the further wait.
    EXPECT_FLOAT_EQ(bar->hpFill(), 1);
    Run(1.1f);
    EXPECT_FLOAT_EQ(bar->hurtFill(), 1);
    // A monster hidden for distance takes its bar with it.
    PlacePlayer(ai->transform().position().x + 80, ai->transform().position().z);
    // Long enough to include one of the frames, every twentieth, on which distance is checked.
    Run(0.5f);
    EXPECT_FALSE(bar->bar->activeSelf());
}

TEST_F(HitFeedback, ABlowFlashesGreenAndASecondOneStartsTheFlashAgain) {
    EnemyAi* ai = Quiet(EnemyType::豺狼);
    Dissolve* d = ai->dissolve.get();
    ASSERT_NE(d, nullptr);
    // The fade-in after spawning takes 3 s and changes the same colour and mode as the flash, so
    // it has to end before either can be checked.
    Run(3.2f);  // the spawn fade-in is over
    ASSERT_FALSE(d->materials.empty());
    engine::Material& m = *d->materials.front();
    EXPECT_EQ(m.GetInt("_Mode", -1), int(Mode::Opaque));
    ai->UpdateEnemyHp(1);
    EXPECT_EQ(m.GetInt("_Mode"), int(Mode::Fade));
    EXPECT_EQ(m.color(), glm::vec4(0, 1, 0, 0.5f));
    Run(0.3f);
    EXPECT_GT(m.color().r, 0.3f);
    ai->UpdateEnemyHp(1);
    // By now red had climbed past 0.3 on its way from 0 to 1. The new blow must put the colour
    // back to its starting value at once, without waiting for the first flash to end.
    EXPECT_EQ(m.color(), glm::vec4(0, 1, 0, 0.5f));
    Run(0.55f);
    EXPECT_EQ(m.color(), glm::vec4(1));
    EXPECT_EQ(m.GetInt("_Mode"), int(Mode::Opaque));
    // Healing does not flash.
    ai->UpdateEnemyHp(-1);
    EXPECT_EQ(m.GetInt("_Mode"), int(Mode::Opaque));
}

TEST_F(HitFeedback, TheSixCutOutCreaturesAreTemplatesThatExistAndFadeBackToTheirMode) {
    for (std::string_view name : Dissolve::CutoutNames()) {
        SCOPED_TRACE(std::string(name));
        const auto type = EnumFromName<EnemyType>(name);
        ASSERT_TRUE(type.has_value());
        const EnemyInfo info = EnemyTable::Instance().GetEnemyInfo(int(*type));
        ASSERT_TRUE(engine::Prefabs::Has(info.modelTemplate));
        EnemyAi* ai = Spawn(*type, 470, 480);
        ASSERT_NE(ai, nullptr);
        // The cut-out lookup goes by the object's name with the suffix of a copy, so a template
        // whose name differed from its enum name would no longer be recognised.
        EXPECT_EQ(ai->gameObject()->name(), std::string(name) + "(Clone)");
        Dissolve* d = ai->dissolve.get();
        // Born fading in: transparent at first, whole and cut out again after 3 s.
        EXPECT_EQ(d->materials.front()->GetInt("_Mode"), int(Mode::Fade));
        EXPECT_FLOAT_EQ(d->materials.front()->color().a, 0);
        Run(3.1f);
        EXPECT_EQ(d->oriMode, Mode::Cutout);
        EXPECT_EQ(d->materials.front()->GetInt("_Mode"), int(Mode::Cutout));
        EXPECT_FLOAT_EQ(d->materials.front()->color().a, 1);
    }
    // The counter-example: a creature that is not on the list goes back to Opaque.
    EXPECT_EQ(Quiet(EnemyType::豺狼)->dissolve->oriMode, Mode::Opaque);
    EXPECT_FALSE(Dissolve::IsCutoutName("青龙"));  // only copies carry the suffix
}

TEST_F(HitFeedback, EatingFadesEveryMaterialOutCallingBothActionsOnceEach) {
    EnemyAi* ai = Quiet(EnemyType::豺狼);
    Dissolve* d = ai->dissolve.get();
    const int n = int(d->materials.size());
    ASSERT_GE(n, 1);
    int started = 0, completed = 0;
    // Both actions run once for each material and not once for the whole fade: with three
    // materials each would be called three times. A caller that wants a single reaction has to
    // count for itself.
    d->DoFade([&] { ++started; }, [&] { ++completed; });
    Run(0.6f);
    EXPECT_EQ(started, n);
    EXPECT_EQ(completed, n);
    for (const auto& m : d->materials) {
        EXPECT_FLOAT_EQ(m->color().a, 0);
        // The fade leaves the material transparent and in Fade mode; the mode it had before is not
        // put back when the fade completes.
        EXPECT_EQ(m->GetInt("_Mode"), int(Mode::Fade));
    }
}

TEST_F(HitFeedback, RenderingModesSetBlendDepthKeywordsAndQueue) {
    struct Row {
        Mode mode;
        int src, dst, zWrite;
        bool test, blend, premultiply;
        int queue;
    };
    // Opaque and Cutout write depth, Fade and Transparent do not. Those last two share queue 3000
    // and differ in their source factor and in which keyword is on.
    const Row rows[] = {{Mode::Opaque, 1, 0, 1, false, false, false, 2000},
                        {Mode::Cutout, 1, 0, 1, true, false, false, 2450},
                        {Mode::Fade, 5, 10, 0, false, true, false, 3000},
                        {Mode::Transparent, 1, 10, 0, false, false, true, 3000}};
    engine::Material m;
    // One material passes through all the rows, so each mode must also switch off what the
    // previous one switched on. The alpha test of Cutout, for example, has to be gone again in the
    // Fade row.
    for (const Row& r : rows) {
        SCOPED_TRACE(int(r.mode));
        MaterialModify::SetMaterialRenderingMode(&m, r.mode);
        EXPECT_EQ(m.GetInt("_Mode"), int(r.mode));
        EXPECT_EQ(m.GetInt("_SrcBlend"), r.src);
        EXPECT_EQ(m.GetInt("_DstBlend"), r.dst);
        EXPECT_EQ(m.GetInt("_ZWrite"), r.zWrite);
        EXPECT_EQ(m.IsKeywordEnabled("_ALPHATEST_ON"), r.test);
        EXPECT_EQ(m.IsKeywordEnabled("_ALPHABLEND_ON"), r.blend);
        EXPECT_EQ(m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"), r.premultiply);
        EXPECT_EQ(m.renderQueue(), r.queue);
        EXPECT_EQ(m.state().queue, r.queue);
        EXPECT_EQ(m.state().blend, r.blend || r.premultiply);
    }
    MaterialModify::SetMaterialRenderingMode(&m, 7);  // unknown: only "_Mode" changes
    EXPECT_EQ(m.GetInt("_Mode"), 7);
    // The queue is still the one left by Transparent, the last row.
    EXPECT_EQ(m.renderQueue(), 3000);
}

TEST_F(HitFeedback, EffectsRemoveThemselves) {
    // A Ref turns false once its object is destroyed, so the checks below can ask whether an
    // effect is gone without touching it.
    engine::Ref<engine::GameObject> blood =
        engine::Prefabs::Instantiate("Effect/Blood", glm::vec3(470, 10, 470), glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(blood);
    auto make = [](float life, bool fire, bool dizzy) {
        engine::GameObject* go = engine::GameObject::Create("Effect");
        // Kept inactive until its size and fields are set, so that EffectCtrl finds them in place
        // when it is switched on.
        go->SetActive(false);
        go->transform().SetLocalScale(glm::vec3(2));
        auto* e = go->AddComponent<EffectCtrl>();
        e->lifeTime = life;
        e->isGroundFire = fire;
        e->isDizzy = dizzy;
        go->SetActive(true);
        return engine::Ref<engine::GameObject>(go);
    };
    auto instant = make(0, false, false);
    auto fire = make(1, true, false);
    auto dizzy = make(5, false, true);
    // No frame has run yet: a dizzy effect replaces its scale of 2 with 1 as soon as it is shown.
    EXPECT_EQ(dizzy->transform().localScale(), glm::vec3(1));
    engine().Step(1);
    engine().Step(1);
    EXPECT_FALSE(instant);  // gone on the next frame
    EXPECT_TRUE(blood);
    // Counted from creation, the checks fall at about 1.2, 1.6 and 3.2 s. The fire lives 1 s and
    // shrinks for 2 more, so it is there at the first and gone at the last; the dizzy effect has 5
    // s and outlasts them all.
    Run(1.2f);
    ASSERT_TRUE(fire);  // its life is over: now it shrinks, for 2 s
    EXPECT_LT(fire->transform().localScale().x, 2.0f);
    Run(0.4f);
    EXPECT_FALSE(blood);  // 1.5 s
    Run(1.6f);
    EXPECT_FALSE(fire);
    EXPECT_TRUE(dizzy);
    // Shown again, a ground fire starts over at its own size.
    auto again = make(0.5f, true, false);
    // Its life of 0.5 s is over and it has shrunk for about 0.3 s, so the full size seen below
    // must have been remembered and not read from the transform when shown again.
    Run(0.8f);
    again->SetActive(false);
    again->SetActive(true);
    EXPECT_EQ(again->transform().localScale(), glm::vec3(2));
}
