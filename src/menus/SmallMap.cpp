/*
 * Keeps two maps in step with the player's place on the ground plane. Each frame Update lets
 * UseArea swap pictures and overlays if CurrentArea has changed, then slides the small picture by
 * the negated MapPoint and turns the arrow. ShowMap uses the same MapPoint, not negated, to place
 * its mark on the large picture.
 */
#include "menus/SmallMap.h"

#include "flow/MusicManager.h"
#include "host/ADManager.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr float kInsertDelay = 0.8f;
constexpr int kMapScreen = 9;
constexpr int kClickSound = 12;

// A component without a rectangle yields a zero size, which makes MapPoint return the centre.
glm::vec2 SizeOf(const engine::Component& c) {
    auto* r = c.GetComponent<engine::RectTransform>();
    return r ? r->rect().size : glm::vec2(0);
}
}  // namespace

// Scales the offset from the area's centre to picture units: with size 600 and a picture 300 wide,
// a point 100 east of the centre lands 50 to the right. A size of 0 or less falls back to 600,
// which also avoids a division by zero.
glm::vec2 SmallMap::MapPoint(glm::vec2 p, const Area& area, glm::vec2 pictureSize) {
    const float size = area.size > 0 ? area.size : 600;
    return (p - area.centre) * pictureSize / size;
}

void SmallMap::Awake() {
    RegisterOperation("ShowMap", [this] { ShowMap(); });
    RegisterOperation("HideMap", [this] { HideMap(); });
}

void SmallMap::Start() {
    if (!player) player = engine::GameObject::FindWithTag("Player");
}

const SmallMap::Area* SmallMap::CurrentArea() const {
    for (const Area& a : areas)
        if (a.root && a.root->activeInHierarchy()) return &a;
    return nullptr;
}

engine::Image* SmallMap::FullPicture() const {
    if (!mapZooImg || mapZooImg->transform().childCount() == 0) return nullptr;
    return mapZooImg->transform().GetChild(0)->gameObject().GetComponent<engine::Image>();
}

void SmallMap::UseArea(const Area* area) {
    // A change is noticed by address, so editing the shown area's picture in place has no effect
    // until another area has been shown. A null area matches no entry below and so hides the
    // overlays.
    if (area == _shown) return;
    _shown = area;
    for (const Area& a : areas) {
        const bool on = &a == area;
        if (a.miniOverlay) a.miniOverlay->SetActive(on);
        if (a.fullOverlay) a.fullOverlay->SetActive(on);
    }
    if (!area) return;
    if (map_img) {
        map_img->sprite = area->picture;
        if (area->miniSide > 0)
            if (auto* r = map_img->GetComponent<engine::RectTransform>())
                r->SetSize({area->miniSide, area->miniSide});
    }
    if (engine::Image* full = FullPicture()) full->sprite = area->picture;
}

float SmallMap::Yaw() const { return player ? player->transform().localEulerAngles().y : 0; }

void SmallMap::Update() {
    UseArea(CurrentArea());
    for (const Marker& m : markers)
        if (m.icon) m.icon->SetActive(m.target && m.target->activeInHierarchy());
    if (engine::Input::GetKeyDown(engine::Key::M)) {
        if (mapZooImg && mapZooImg->activeSelf())
            HideMap();
        else
            ShowMap();
    }
    if (!player || !map_img || !_shown) return;
    const glm::vec3 at = player->transform().position();
    const glm::vec2 shift = MapPoint({at.x, at.z}, *_shown, SizeOf(*map_img));
    map_img->transform().SetLocalPosition({-shift.x, -shift.y, 0});
    if (player_img) player_img->transform().SetLocalEulerAngles({0, 0, -Yaw()});
}

void SmallMap::ShowMap() {
    if (ADManager::_instance) ADManager::_instance->showInsertDelay(kInsertDelay, kMapScreen);
    MusicManager::Sound(kClickSound);
    if (!mapZooImg) return;
    mapZooImg->SetActive(true);
    // The area is settled here as well, because _shown may be older than the last change of area.
    UseArea(CurrentArea());
    engine::Image* full = FullPicture();
    // The map stays open without a player or an area; only its mark is left as it was.
    if (!full || !player || !_shown) return;
    engine::Transform* mark = full->transform().Find("playerPos");
    auto* rect = mark ? mark->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    const glm::vec3 at = player->transform().position();
    rect->SetAnchoredPosition(MapPoint({at.x, at.z}, *_shown, SizeOf(*full)));
    rect->transform().SetLocalEulerAngles({0, 0, -Yaw()});
}

void SmallMap::HideMap() {
    MusicManager::Sound(kClickSound);
    if (mapZooImg) mapZooImg->SetActive(false);
}
