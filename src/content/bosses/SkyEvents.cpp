// The sky events' pieces in the world: the great dragon and its route over the regions, and the
// warning banner that blinks at the top of the screen.
#include <array>
#include <string>

#include "bosses/DragonFly.h"
#include "content/bosses/ArenaBosses.h"
#include "content/models/CreaturePrefabs.h"
#include "content/ui/UiBuild.h"
#include "platform/anim/Animator.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UICanvas.h"

using engine::GameObject;

namespace {
// The route: in from the east over the first meadow while the warning blinks (where a young beast
// is when the dragon first comes), then round the regions, high enough to clear the ridges.
constexpr std::array<glm::vec2, 9> kRoute{{{1010, 540},
                                           {640, 640},
                                           {660, 330},
                                           {300, 200},
                                           {310, 560},
                                           {340, 940},
                                           {660, 1000},
                                           {960, 930},
                                           {1010, 540}}};
constexpr float kFlightHeight = 30;  // metres over the ground
constexpr float kDragonScale = 11;

// The banner's caption follows the banner: its words by the banner's picture, its opacity with it.
class BannerCaption final : public engine::Component {
  public:
    // The caption reads the picture and opacity from this image and does nothing while the
    // reference is empty.
    engine::Ref<engine::Image> banner;
    engine::Ref<engine::Text> title, subtitle;
    // Same order as the words below: the boss picture first, the egg picture last.
    std::vector<engine::PicturePtr> sprites;
    std::array<const char*, 2> titles{"巨龙来袭", "天降神蛋"};
    std::array<const char*, 2> subtitles{"魔龙掠过大陆,野兽四散奔逃,小心天降巨爪!",
                                         "神蛋即将坠落,快去吞噬它!"};

    // Runs in the late pass, after the ordinary updates, so the words take on the picture and
    // opacity the banner has by then.
    void LateUpdate() override {
        const engine::Image* b = banner.get();
        if (!b) return;
        // Pictures are compared by identity, which works because the caption and DragonFly are
        // given the same two pictures. Only the last one selects the egg's words; another picture,
        // or an empty list, falls back to the boss's.
        const int kind = !sprites.empty() && b->sprite == sprites.back() ? 1 : 0;
        for (auto* t : {title.get(), subtitle.get()}) {
            if (!t) continue;
            const char* words = t == title.get() ? titles[kind] : subtitles[kind];
            // Set only when the words differ, so the text is not laid out anew every frame.
            if (t->text() != words) uibuild::SetText(t, words);
            t->color.a = b->color.a;
            // The shadow stays fainter than its text: a banner at 0.5 gives the words 0.5 and the
            // shadow 0.35.
            if (engine::Text* shadow = uibuild::ShadowOf(t)) shadow->color.a = b->color.a * 0.7f;
        }
    }
};

// Casts a ray from y 600 down to y -600 against the Terrain layer alone, so other objects don't
// count as ground. Where nothing is hit the height is 0.
float GroundHeight(float x, float z) {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast({x, 600, z}, {0, -1, 0}, hit, 1200, engine::LayerMask::GetMask({"Terrain"})))
        return hit.point.y;
    return 0;
}
}  // namespace

namespace arenas {

// Needs the terrain in place first: the route's heights are measured once, here, and not again
// when the ground changes.
void BuildSkyEvents() {
    GameObject* root = GameObject::Create("DragonFly");
    auto* sky = root->AddComponent<DragonFly>();
    GameObject* route = GameObject::Create("LinePos", &root->transform());
    // The points are added in flight order, and the last repeats the first, which closes the loop.
    for (std::size_t i = 0; i < kRoute.size(); ++i) {
        GameObject* p = GameObject::Create("Point" + std::to_string(i), &route->transform());
        const glm::vec2 at = kRoute[i];
        // The route's second number is world z, not height. Ground at 12 puts the point at 42.
        p->transform().SetPosition({at.x, GroundHeight(at.x, at.y) + kFlightHeight, at.y});
        sky->LinePos.push_back(p);
    }
    // If no model can be built, the Dragon field is left unset, while the route and the banner are
    // still made.
    if (GameObject* dragon = BuildCreatureModel("火龙", CreatureRole::Boss, kDragonScale)) {
        dragon->SetName("Dragon");
        // False keeps the local placement, so the model sits relative to the root instead of
        // holding its world position.
        dragon->transform().SetParent(&root->transform(), false);
        if (auto* a = dragon->GetComponent<engine::Animator>()) a->Play("Fly_01");
        sky->Dragon = dragon;
    }

    GameObject* canvas = uibuild::FullNode("SkyWarning", nullptr);
    canvas->AddComponent<engine::UICanvas>()->sortingOrder = 30;
    const auto bossBanner = engine::Picture::Card(1100, 170, {0.55f, 0.04f, 0.04f, 0.92f},
                                                  {0.25f, 0.0f, 0.02f, 0.92f}, {1.0f, 0.78f, 0.3f, 1});
    const auto eggBanner = engine::Picture::Card(1100, 170, {0.85f, 0.62f, 0.12f, 0.92f},
                                                 {0.45f, 0.25f, 0.04f, 0.92f}, {1.0f, 0.95f, 0.7f, 1});
    // The tint's alpha is 0, so the banner exists from the start but stays unseen until its
    // opacity is raised. Both labels start at 0 too and then follow it.
    engine::Image* banner = uibuild::Picture("DragonWarning", canvas, bossBanner, {0.5f, 0.7f}, {0, 0},
                                             {1100, 170}, {1, 1, 1, 0});
    auto* caption = banner->gameObject()->AddComponent<BannerCaption>();
    caption->banner = banner;
    caption->title = uibuild::Label("Title", banner->gameObject(), "巨龙来袭", 64, {1, 0.92f, 0.55f, 0},
                                    {0.5f, 0.62f}, {0, 0}, {1000, 80});
    // Left empty here: the caption's first late update finds that the words differ and fills them
    // in.
    caption->subtitle = uibuild::Label("Subtitle", banner->gameObject(), "", 32, {1, 1, 1, 0}, {0.5f, 0.25f},
                                       {0, 0}, {1000, 44});
    caption->sprites = {bossBanner, eggBanner};
    sky->DragonWarning = banner;
    // Must hold the same pictures in the same order as the caption's list, or words and picture
    // would no longer match.
    sky->sprites = {bossBanner, eggBanner};
}

}  // namespace arenas
