// The minimap and the full map in the world, the item panel's icons, the button ripples and the
// guide's pop-in and close.
#include <algorithm>

#include "MenuWorld.h"
#include "core/Messenger.h"
#include "creatures/Item.h"
#include "menus/BtnWave.h"
#include "menus/ItemPanel.h"
#include "menus/SmallMap.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputEvent.h"
#include "platform/object/Prefabs.h"
#include "platform/object/World.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"

namespace {
class Maps : public MenuWorld {
  protected:
    SmallMap& Map() { return *Path("Canvas/SmallMap")->GetComponent<SmallMap>(); }
    void Place(glm::vec3 at, float yaw) {
        engine::GameObject* beast = SceneCtrl::Instance->Player.get();
        // The mover would carry the beast back along the ground; the map only reads the position.
        if (auto* mover = SceneCtrl::Instance->characterController.get()) mover->SetEnabled(false);
        PlayerCtrl::canMove = false;
        beast->transform().SetPosition(at);
        beast->transform().SetEulerAngles({0, yaw, 0});
        engine().Step(1);
    }
    static void PressM() {
        engine::InputEvent e;
        e.type = engine::InputEventType::KeyDown;
        e.key = engine::Key::M;
        engine::Input::Queue(e);
        e.type = engine::InputEventType::KeyUp;
        engine::Input::Queue(e);
    }
    glm::vec2 Size(const engine::Component& c) {
        return c.GetComponent<engine::RectTransform>()->rect().size;
    }
};

TEST_F(Maps, TheMinimapFollowsTheBeastAndTheFullMapMarksIt) {
    EnterWorld(15);
    SmallMap& map = Map();
    const SmallMap::Area* world = map.CurrentArea();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(map.map_img->sprite, world->picture);
    const glm::vec2 centre = world->centre;
    const float half = world->size / 2;
    const glm::vec2 w = Size(*map.map_img);
    struct Case {
        glm::vec2 offset;  // from the world's centre, metres
        float yaw;
        glm::vec2 shift;  // of the picture, layout units
    } cases[] = {{{0, 0}, 0, {0, 0}},
                 {{half / 8, 0}, 90, {-w.x / 16, 0}},
                 {{-half / 16, half / 16},
                  -45,
                  {w.x / 32, -w.y / 32}}};  // on land: the shore keeps beasts out of the sea
    for (const Case& c : cases) {
        Place({centre.x + c.offset.x, 30, centre.y + c.offset.y}, c.yaw);
        const glm::vec3 at = map.map_img->transform().localPosition();
        EXPECT_NEAR(at.x, c.shift.x, 0.5f) << c.offset.x;
        EXPECT_NEAR(at.y, c.shift.y, 0.5f) << c.offset.y;
        EXPECT_NEAR(std::remainder(map.player_img->transform().localEulerAngles().z + c.yaw, 360.0f), 0,
                    0.5f);
    }
    // M opens the full map with the beast marked, M again closes it.
    Place({centre.x + half / 8, 30, centre.y}, 180);
    PressM();
    engine().Step(1);
    ASSERT_TRUE(map.mapZooImg->activeSelf());
    engine::Transform* you = map.mapZooImg->transform().GetChild(0)->Find("playerPos");
    const glm::vec2 full =
        Size(*map.mapZooImg->transform().GetChild(0)->gameObject().GetComponent<engine::Image>());
    EXPECT_NEAR(you->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition().x, full.x / 16,
                0.5f);
    PressM();
    engine().Step(1);
    EXPECT_FALSE(map.mapZooImg->activeSelf());
}

TEST_F(Maps, OpenPortalsAreMarkedAndAnArenaShowsItsOwnMap) {
    EnterWorld(15);
    SmallMap& map = Map();
    engine().Step(1);
    // Level 15, the scorpion alive: the desert portal is the only one open, and the only one marked.
    int shown = 0;
    for (const SmallMap::Marker& m : map.markers) {
        EXPECT_EQ(m.icon->activeSelf(), m.target && m.target->activeInHierarchy());
        if (m.icon->activeSelf()) ++shown;
    }
    EXPECT_EQ(shown, 2);  // on the minimap and on the full map
    const engine::PicturePtr world = map.map_img->sprite;
    Console("publish EnterBossScene 0");
    Run(0.5f);
    ASSERT_NE(map.CurrentArea(), nullptr);
    EXPECT_EQ(map.CurrentArea()->root.get(), SceneCtrl::Instance->DesertScene.get());
    EXPECT_NE(map.map_img->sprite, world);
    EXPECT_EQ(map.map_img->sprite, map.CurrentArea()->picture);
}

TEST_F(Maps, TheGuideSaysItWasClosedAndEndsTheInvulnerability) {
    EnterWorld(1);
    GameManager& m = *GameManager::Instance;
    m.UserGuidePanel->SetActive(true);
    PlayerCtrl::isGod = true;
    m.GuideCloseBtn->Press();
    EXPECT_FALSE(PlayerCtrl::isGod);
    EXPECT_NE(Analytics().find("closeIntroduce"), std::string::npos);
}

// The share of an icon's opaque pixels within reach of `colour`.
float ShareNear(const engine::Picture& icon, glm::vec3 colour) {
    int opaque = 0, near = 0;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            const glm::vec4 p = icon.GetPixel(x, y);
            if (p.a < 0.9f) continue;
            ++opaque;
            near += glm::length(glm::vec3(p) - colour) < 0.2f;
        }
    return opaque ? float(near) / float(opaque) : 0;
}

TEST_F(Maps, TheItemPanelShowsTheIconOfTheFruitTouched) {
    EnterWorld(5);
    engine::GameObject* holder = Path("Canvas/ItemPanel");
    ASSERT_NE(holder, nullptr);
    ItemPanel* panel = holder->GetComponent<ItemPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->itemIcon);
    EXPECT_EQ(panel->GetIcon(-1), nullptr);
    EXPECT_EQ(panel->GetIcon(2), nullptr);
    struct Case {
        ItemType type;
        glm::vec3 skin;  // the colour the fruit shows most in the world
    } cases[] = {{ItemType::血龙果, {0.86f, 0.12f, 0.42f}}, {ItemType::雪莲, {0.97f, 0.97f, 1.0f}}};
    std::vector<Item*> fruit;
    for (engine::GameObject* root : engine::World::Current().roots())
        for (Item* item : root->GetComponentsInChildren<Item>(true)) fruit.push_back(item);
    for (const Case& c : cases) {
        // The beast walks onto a fruit of the world: the panel opens with that fruit's icon and name.
        auto it = std::find_if(fruit.begin(), fruit.end(), [&](Item* i) { return i->ItemType == c.type; });
        ASSERT_NE(it, fruit.end()) << int(c.type);
        const glm::vec3 at = (*it)->transform().position();
        Place({at.x, at.y + 0.3f, at.z}, 0);
        engine().Step(10);
        ASSERT_TRUE(holder->activeInHierarchy()) << int(c.type);
        EXPECT_EQ(panel->itmeName->text(), (*it)->ItemName);
        const auto icon = panel->GetIcon(int(c.type));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(panel->itemIcon->sprite, icon);
        EXPECT_GT(ShareNear(*icon, c.skin), 0.08f) << int(c.type);
        // Leaving it closes the panel.
        Place({at.x + 12, at.y + 0.3f, at.z}, 0);
        engine().Step(10);
        EXPECT_FALSE(holder->activeInHierarchy()) << int(c.type);
    }
    EXPECT_NE(panel->GetIcon(0), panel->GetIcon(1));
    EXPECT_LT(ShareNear(*panel->GetIcon(1), cases[0].skin), 0.01f) << "the lotus has no dragon fruit skin";
    EXPECT_LT(ShareNear(*panel->GetIcon(0), cases[1].skin), 0.01f) << "the dragon fruit has no white petals";
}

TEST(Ripples, EachTapMakesItsOwnRippleThatGoesAfterItsFade) {
    engine::Engine eng;
    engine::Prefabs::Register(BtnWave::kTemplate, [](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("WaveUi", parent);
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Image>();
        return go;
    });
    engine::GameObject* button = engine::GameObject::Create("Button");
    button->AddComponent<engine::RectTransform>()->SetSize({300, 120});
    auto* wave = button->AddComponent<BtnWave>();
    auto ripples = [&] { return button->transform().childCount(); };
    wave->PlayAni();
    eng.Step(12, 1.0f / 60);  // 0.2 s
    wave->PlayAni();
    wave->PlayAni();
    ASSERT_EQ(ripples(), 3);
    engine::Transform* last = button->transform().GetChild(2);
    EXPECT_EQ(last->gameObject().GetComponent<engine::RectTransform>()->rect().size, glm::vec2(300, 300));
    EXPECT_FLOAT_EQ(last->localScale().x, 0.0f);
    eng.Step(20, 1.0f / 60);  // the first is past its 0.5 s
    EXPECT_EQ(ripples(), 2);
    eng.Step(20, 1.0f / 60);
    EXPECT_EQ(ripples(), 0);
    engine::Prefabs::Clear();
}

}  // namespace
