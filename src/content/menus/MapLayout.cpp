/*
 * Builds the minimap and the full map as two views fed by the same painted pictures, and returns
 * the SmallMap component that runs them. BuildMaps lays out both sets of UI nodes first, then
 * fills one SmallMap::Area for the big world and one for each arena, with a picture, a centre and
 * a span in metres. PaintWorld and PaintArena sample the layout pixel by pixel, while WorldOverlay
 * places names and portal marks through SmallMap::MapPoint. SceneCtrl::Instance is read during the
 * build, so it has to be set beforehand for areas and marks to be tied to scene objects.
 */
#include "content/menus/MapLayout.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/menus/MenuArt.h"
#include "content/menus/MenuFrame.h"
#include "content/ui/UiBuild.h"
#include "content/world/WorldProps.h"
#include "content/world/WorldTerrain.h"
#include "flow/SceneCtrl.h"
#include "menus/SmallMap.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

using engine::GameObject;
using glm::vec2;
using glm::vec3;
using glm::vec4;
namespace ui = uibuild;

namespace {
const vec2 kMid{0.5f, 0.5f};
const vec4 kGoldText = ui::Hex(0xffe08a);
const vec4 kCream = ui::Hex(0xfff4dc);
constexpr int kPixels = 512;
constexpr float kMiniWindow = 250;  // layout units of the minimap's window
constexpr float kMiniSpan = 320;    // metres across the minimap's window
constexpr float kFullSide = 860;    // layout units of the full map

// Clamps before scaling, because shading can push a channel past 1 and a cast of an out-of-range
// float is undefined. Adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5, stored as 128.
std::uint8_t Byte(float v) { return std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The big world from above: the sea by depth, land in the colours of the region that holds it,
// lit from the north-west, a pale line along the shores.
engine::PicturePtr PaintWorld(const WorldTerrain& terrain) {
    const WorldLayout& layout = terrain.layout();
    // World metres covered by one pixel: a 1024-metre world gives 2. Samples are taken at pixel
    // centres, so the first column then reads x = 1 and the top row z = 1023.
    const float metres = layout.size / kPixels;
    const vec3 light = glm::normalize(vec3(-1, 2, 1));
    std::vector<std::uint8_t> rgba(std::size_t(kPixels) * kPixels * 4);
    for (int py = 0; py < kPixels; ++py)
        for (int px = 0; px < kPixels; ++px) {
            // Row 0 is the north edge (largest z).
            const float x = (px + 0.5f) * metres, z = layout.size - (py + 0.5f) * metres;
            const float h = terrain.Height(x, z);
            vec3 c;
            if (h < layout.seaLevel) {
                // The sea colour stops darkening 8 metres down; at 4 metres the depth is 0.5,
                // halfway between the shallow and the deep blue.
                const float depth = std::clamp((layout.seaLevel - h) / 8.0f, 0.0f, 1.0f);
                c = glm::mix(vec3(0.36f, 0.70f, 0.80f), vec3(0.10f, 0.26f, 0.48f), depth);
            } else {
                float strength = 0;
                const int region = terrain.RegionAt(x, z, &strength);
                // This neutral green stays when RegionAt gives an index outside the region list.
                // Both colours are equal then, so the patch mix below changes nothing.
                vec3 ground(0.45f, 0.55f, 0.35f), alt = ground;
                if (region >= 0 && region < int(layout.regions.size())) {
                    ground = layout.regions[region].ground;
                    alt = layout.regions[region].groundAlt;
                }
                // The product of two waves, shifted into 0..1, makes soft blotches; the 0.6 below
                // keeps the alternate colour to at most 60%.
                const float patch = 0.5f + 0.5f * std::sin(x * 0.045f) * std::cos(z * 0.038f);
                c = glm::mix(ground, alt, patch * 0.6f);
                // Slopes facing away from the light keep 0.72 of their colour. Flat ground, with
                // normal (0, 1, 0), gets 0.72 + 0.45 * 0.816, about 1.09, and Byte cuts off
                // whatever passes 1.
                const float shade = 0.72f + 0.45f * std::max(0.0f, glm::dot(terrain.Normal(x, z), light));
                c *= shade;
                // Applied after the shading, so the sand tone keeps the shoreline pale even on
                // dark slopes.
                if (h < layout.seaLevel + 0.8f) c = glm::mix(c, vec3(0.93f, 0.88f, 0.70f), 0.6f);
            }
            std::uint8_t* p = &rgba[(std::size_t(py) * kPixels + px) * 4];
            p[0] = Byte(c.r), p[1] = Byte(c.g), p[2] = Byte(c.b), p[3] = 255;
        }
    return engine::Picture::FromPixels(kPixels, kPixels, std::move(rgba));
}

// An arena from above: its floor inside the wall, darkness beyond.
engine::PicturePtr PaintArena(const ArenaLayout& a, float span) {
    const int n = 256;
    std::vector<std::uint8_t> rgba(std::size_t(n) * n * 4);
    for (int py = 0; py < n; ++py)
        for (int px = 0; px < n; ++px) {
            // The offset from the arena's centre in metres. The row is flipped so that row 0 is
            // the north edge, as in PaintWorld.
            const vec2 d = (vec2(px + 0.5f, n - py - 0.5f) / float(n) - 0.5f) * span;
            const float r = glm::length(d);
            const float patch = 0.5f + 0.5f * std::sin(d.x * 0.2f) * std::cos(d.y * 0.17f);
            vec3 c = glm::mix(a.ground, a.groundAlt, patch * 0.7f) * (1.0f - 0.25f * r / a.radius);
            // The later test overrides the earlier one: with a radius of 50 the floor ends at 48,
            // the wall fills 48 to 51 and darkness follows.
            if (r > a.radius - 2) c = a.wall;
            if (r > a.radius + 1) c = vec3(0.05f, 0.04f, 0.07f);
            std::uint8_t* p = &rgba[(std::size_t(py) * n + px) * 4];
            p[0] = Byte(c.r), p[1] = Byte(c.g), p[2] = Byte(c.b), p[3] = 255;
        }
    return engine::Picture::FromPixels(n, n, std::move(rgba));
}

// The arrow of the beast: points up (north) at rest.
engine::PicturePtr Arrow(int size) {
    auto p = std::make_shared<engine::Picture>(size, size);
    const float s = float(size);
    p->FillCircle({s / 2, s / 2}, s * 0.46f, {0, 0, 0, 0.35f});
    // y runs down, so the tip at 0.08 is near the top edge; the point at 0.68 between the two
    // wings at 0.86 cuts the notch in the tail.
    p->FillPolygon(
        {{s * 0.5f, s * 0.08f}, {s * 0.84f, s * 0.86f}, {s * 0.5f, s * 0.68f}, {s * 0.16f, s * 0.86f}},
        {1.0f, 0.86f, 0.30f, 1});
    p->FillPolygon({{s * 0.5f, s * 0.20f}, {s * 0.70f, s * 0.72f}, {s * 0.5f, s * 0.60f}}, {1, 1, 1, 0.6f});
    return p;
}

engine::PicturePtr PortalIcon(int size, vec4 colour) {
    auto p = std::make_shared<engine::Picture>(size, size);
    const float s = float(size);
    p->FillCircle({s / 2, s / 2}, s * 0.48f, {1.0f, 0.9f, 0.6f, 1});
    // Smaller than the disc beneath, so a gold rim a tenth of the size wide stays visible, 4.8
    // pixels at size 48.
    p->FillCircle({s / 2, s / 2}, s * 0.38f, colour);
    p->FillRing({s / 2, s / 2}, s * 0.26f, s * 0.16f, {1, 1, 1, 0.85f});
    return p;
}

// One parent node on each picture for the big world's labels and marks, so they can be switched as
// a group.
struct Overlay {
    GameObject* mini;
    GameObject* full;
};

// Labels and portal markers of the big world on both pictures.
Overlay WorldOverlay(GameObject* miniMap, GameObject* fullMap, const WorldLayout& layout, SmallMap& map,
                     const SmallMap::Area& area) {
    Overlay o{ui::FullNode("WorldMarks", miniMap), ui::FullNode("WorldMarks", fullMap)};
    // Positions are scaled to these rects, so both pictures must have their final size before this
    // function runs.
    const vec2 miniSize = miniMap->GetComponent<engine::RectTransform>()->rect().size;
    const vec2 fullSize = fullMap->GetComponent<engine::RectTransform>()->rect().size;
    for (const RegionLayout& r : layout.regions) {
        const vec2 at{r.centre.x, r.centre.z};
        ui::Label(r.code, o.mini, r.name, 30, kCream, kMid, SmallMap::MapPoint(at, area, miniSize),
                  {240, 44});
        ui::Label(r.code, o.full, r.name, 30, kCream, kMid, SmallMap::MapPoint(at, area, fullSize),
                  {240, 44});
    }
    SceneCtrl* world = SceneCtrl::Instance;
    for (const PortalLayout& p : layout.portals) {
        const vec2 at{p.position.x, p.position.z};
        const auto icon = PortalIcon(48, worldprops::ArenaColor(p.sceneId));
        // Null without a SceneCtrl. The marks are still drawn and registered then, with an empty
        // door reference.
        GameObject* door = world ? world->Door(p.sceneId) : nullptr;
        // Each portal gets two marker entries, one for each picture, sharing the icon and the door
        // but differing in position and side length.
        for (auto [parent, size, side] :
             {std::tuple{o.mini, miniSize, 34.0f}, std::tuple{o.full, fullSize, 40.0f}}) {
            engine::Image* mark =
                ui::Picture(p.name, parent, icon, kMid, SmallMap::MapPoint(at, area, size), {side, side});
            map.markers.push_back(
                {engine::Ref<GameObject>(door), engine::Ref<GameObject>(mark->gameObject())});
        }
    }
    return o;
}
}  // namespace

// The returned component lives on the "SmallMap" node under the canvas, so it goes when that node
// does. Area 0 is the big world and the arenas follow in layout order.
SmallMap* BuildMaps(GameObject* canvas, const WorldTerrain& terrain) {
    const WorldLayout& layout = terrain.layout();
    SceneCtrl* world = SceneCtrl::Instance;

    // The minimap: a square window onto the map picture, framed in gold, with the beast's arrow.
    GameObject* holder =
        ui::Node("SmallMap", canvas, {0, 1}, {170, -390}, {kMiniWindow + 24, kMiniWindow + 24});
    auto* map = holder->AddComponent<SmallMap>();
    ui::Picture("Back", holder,
                engine::Picture::RoundedPanel(int(kMiniWindow) + 24, int(kMiniWindow) + 24, 18,
                                              {0.05f, 0.04f, 0.08f, 0.9f}),
                kMid, {0, 0}, {kMiniWindow + 24, kMiniWindow + 24});
    GameObject* window = ui::Node("Window", holder, kMid, {0, 0}, {kMiniWindow, kMiniWindow});
    // Clips the map picture, which is larger than the window whenever the world is wider than
    // kMiniSpan.
    window->AddComponent<engine::RectMask>();
    // The side of the whole world's picture at the scale where the window spans kMiniSpan metres:
    // a 1024-metre world gives 250 * 1024 / 320 = 800 units.
    const float miniSide = kMiniWindow * layout.size / kMiniSpan;
    engine::Image* mini = ui::Picture("map_img", window, nullptr, kMid, {0, 0}, {miniSide, miniSide});
    map->map_img = mini;
    // A child of the holder rather than of the window or the picture, so it is not clipped and
    // does not move along with map_img.
    engine::Image* arrow = ui::Picture("player_img", holder, Arrow(64), kMid, {0, 0}, {44, 44});
    map->player_img = arrow->GetComponent<engine::RectTransform>();
    ui::Picture(
        "Frame", holder,
        engine::Picture::Frame(int(kMiniWindow) + 24, int(kMiniWindow) + 24, 18, 5, {1.0f, 0.82f, 0.36f, 1}),
        kMid, {0, 0}, {kMiniWindow + 24, kMiniWindow + 24});
    ui::Label("North", holder, "北", 26, kGoldText, {0.5f, 1}, {0, -2}, {40, 40});
    engine::Button* open =
        ui::Button("MapBtn", holder, nullptr, "", 0, kMid, {0, 0}, {kMiniWindow, kMiniWindow});
    // Alpha zero hides the button's own image while the button still covers the whole window.
    open->GetComponent<engine::Image>()->color = vec4(0);
    // Both click handlers keep this reference and test it before the call, so an empty one makes
    // the click do nothing.
    engine::Ref<SmallMap> mapRef(map);
    open->onClick.AddListener(engine::Ref<engine::Object>(holder), [mapRef] {
        if (mapRef) mapRef->ShowMap();
    });

    // The full map: a dimmed screen whose first child is the map picture.
    GameObject* full = ui::FullNode("mapZooImg", canvas);
    auto* dim = full->AddComponent<engine::Image>();
    dim->color = {0.02f, 0.01f, 0.04f, 0.82f};
    engine::Image* fullPicture = ui::Picture("Map", full, nullptr, kMid, {0, -10}, {kFullSide, kFullSide});
    engine::Image* you =
        ui::Picture("playerPos", fullPicture->gameObject(), Arrow(64), kMid, {0, 0}, {52, 52});
    you->transform().SetAsLastSibling();
    ui::Picture(
        "Frame", full,
        engine::Picture::Frame(int(kFullSide) + 20, int(kFullSide) + 20, 14, 6, {1.0f, 0.82f, 0.36f, 1}),
        kMid, {0, -10}, {kFullSide + 20, kFullSide + 20});
    ui::Label("Title", full, "山海舆图", 50, kGoldText, {0.5f, 1}, {0, -50}, {600, 80})->bold = true;
    ui::Label("Hint", full, "按 M 键或点击小地图打开, 再按 M 键关闭", 26, kCream, {0.5f, 0}, {0, 24},
              {900, 40});
    engine::Button* close = ui::Button("CloseBtn", full, menuart::CloseButton(96), "", 0, kMid,
                                       {kFullSide / 2 + 40, kFullSide / 2 + 20}, {96, 96});
    close->onClick.AddListener(engine::Ref<engine::Object>(full), [mapRef] {
        if (mapRef) mapRef->HideMap();
    });
    // Only the root is handed over; the picture and "playerPos" beneath it are not, so keep their
    // names and places in the tree.
    map->mapZooImg = full;

    // The areas: the big world, then each arena.
    SmallMap::Area big;
    big.root = world ? world->BigScene : engine::Ref<GameObject>();
    big.picture = PaintWorld(terrain);
    big.centre = {layout.size / 2, layout.size / 2};
    big.size = layout.size;
    big.miniSide = miniSide;
    // The centre and size must be set by now, since the marks are placed from them. It also has to
    // precede push_back, which stores a copy that later changes to big would not reach.
    const Overlay marks = WorldOverlay(mini->gameObject(), fullPicture->gameObject(), layout, *map, big);
    big.miniOverlay = marks.mini;
    big.fullOverlay = marks.full;
    map->areas.push_back(big);
    for (const ArenaLayout& a : layout.arenas) {
        SmallMap::Area arena;
        arena.root = world ? world->Arena(a.sceneId) : nullptr;
        // Leaves 1.2 radii on each side of the centre, so a dark margin shows around the wall.
        const float span = a.radius * 2.4f;
        arena.picture = PaintArena(a, span);
        arena.centre = {a.origin.x, a.origin.z};
        // The arena fills the full map; the minimap window shows kMiniSpan metres as in the world.
        arena.size = span;
        // 325 units for the whole span, so the 250-unit window shows about 77% of it at any
        // radius: a radius of 50 gives a span of 120 metres, of which some 92 are in view.
        arena.miniSide = kMiniWindow * 1.3f;
        GameObject* fullMarks = ui::FullNode("ArenaMarks", fullPicture->gameObject());
        ui::Label("Title", fullMarks, a.title, 40, kGoldText, kMid, {0, kFullSide / 2 - 60}, {600, 60})
            ->bold = true;
        arena.fullOverlay = fullMarks;
        // Hidden at first because all overlays lie on the same full picture, and the world's marks
        // are the ones left on.
        fullMarks->SetActive(false);
        map->areas.push_back(arena);
    }
    // The overlays were added after the arrow and would cover it, so it is moved to the end once
    // they all exist.
    you->transform().SetAsLastSibling();
    full->SetActive(false);
    return map;
}
