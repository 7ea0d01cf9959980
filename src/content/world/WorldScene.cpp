/*
 * Assembles the playable world from the layout: the big map with its regions and portals, the
 * arenas, the registered build steps, the navigation mesh, the light, the beast and finally the
 * two controllers. The order matters because later stages use what earlier ones made: navigation
 * geometry is gathered once the steps have placed their objects, and SceneCtrl is handed the
 * roots, doors and birth points collected on the way. Arenas and doors are stored by sceneId, but
 * birth points by their place in the file.
 */
#include "content/world/WorldScene.h"

#include <memory>
#include <vector>

#include "content/menus/WorldMenus.h"
#include "content/player/BeastInterface.h"
#include "content/player/PlayerRig.h"
#include "content/ui/WorldPanels.h"
#include "content/world/AreaAtmosphere.h"
#include "content/world/GroundCover.h"
#include "content/world/ShoreGuard.h"
#include "content/world/WorldArenas.h"
#include "content/world/WorldFlora.h"
#include "content/world/WorldLayout.h"
#include "content/world/WorldProps.h"
#include "content/world/WorldTerrain.h"
#include "creatures/BornPoint.h"
#include "creatures/FruitSpot.h"
#include "creatures/SpawnerVolume.h"
#include "flow/GameManager.h"
#include "flow/SceneCtrl.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavSceneGeometry.h"
#include "platform/nav/NavSystem.h"
#include "platform/object/GameObject.h"
#include "platform/object/Prefabs.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/FollowRig.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshShapes.h"
#include "platform/render/RenderSettings.h"
#include "player/PlayerCtrl.h"

using engine::GameObject;

namespace {
// The list is created on first use, so content may register steps from static initialisers in any
// file without depending on their order. It is not emptied after a build, so building the world
// again runs the same steps again.
std::vector<std::function<void()>>& BuildSteps() {
    static std::vector<std::function<void()>> steps;
    return steps;
}

// The normal sky, the sea arena's stormy green-blue, the fox mountain's dusk of rose and violet.
std::vector<std::shared_ptr<engine::Material>> SkyMaterials() {
    return {engine::CreateSkyMaterial(),
            engine::CreateSkyMaterial({0.10f, 0.30f, 0.46f, 1}, {0.56f, 0.76f, 0.82f, 1},
                                      {0.10f, 0.22f, 0.30f, 1}),
            engine::CreateSkyMaterial({0.36f, 0.22f, 0.52f, 1}, {0.98f, 0.70f, 0.78f, 1},
                                      {0.30f, 0.22f, 0.30f, 1})};
}

// The position is in world space, unlike the local one Place takes. Heights from the terrain can
// therefore be passed straight in, wherever the parent stands.
GameObject* Child(const std::string& name, GameObject* parent, glm::vec3 position = glm::vec3(0)) {
    GameObject* go = GameObject::Create(name, &parent->transform());
    go->transform().SetPosition(position);
    return go;
}

// Open sea to the horizon, and walls of air at the map's rim.
void BuildSeaAndRim(GameObject* big, const WorldLayout& layout) {
    static const auto plane = engine::MeshShapes::Plane(1.0f, glm::vec4(1));
    const float size = layout.size;
    // Centred on the map and scaled to three and a half times its size, so the water runs on past
    // the rim.
    worldprops::Place("Sea", big, plane, {size / 2, layout.seaLevel, size / 2}, 0, size * 3.5f,
                      worldprops::Translucent({0.14f, 0.44f, 0.62f, 0.80f}));
    GameObject* rim = Child("Rim", big);
    const float h = 60, t = 4;
    // The map spans 0 to size on both axes, and each wall's inner face lies on that edge: the
    // first is centred at z = -2 and fills -4 to 0. The two walls along x are 8 m longer than the
    // map, which closes the corners. They get a collider but no mesh, so they can't be seen.
    const glm::vec3 walls[][2] = {{{size / 2, h / 2, -t / 2}, {size + 2 * t, h, t}},
                                  {{size / 2, h / 2, size + t / 2}, {size + 2 * t, h, t}},
                                  {{-t / 2, h / 2, size / 2}, {t, h, size}},
                                  {{size + t / 2, h / 2, size / 2}, {t, h, size}}};
    for (const auto& w : walls) {
        GameObject* wall = Child("Wall", rim, w[0]);
        wall->AddComponent<engine::BoxCollider>()->SetSize(w[1]);
    }
}

struct BuiltRegion {
    BornPoint* born = nullptr;
};

BuiltRegion BuildRegion(const RegionLayout& g, GameObject* regions, const WorldTerrain& terrain) {
    // The root stands at the region's centre, but the children below are placed in world space and
    // so are not shifted by it.
    GameObject* root = Child(g.code, regions, terrain.Ground(g.centre));
    GameObject* bornObject = Child("BornPoint", root, terrain.Ground(g.born));
    auto* born = bornObject->AddComponent<BornPoint>();
    born->PointName = g.code;
    // Hung on the birth point 9 m up, and hidden until something switches it on.
    born->HudTip = worldprops::BuildHudTip(bornObject, {0, 9, 0});
    // The regions' volumes are on the layer that meets only the beast (see DefineGameLayers).
    const int volumes = engine::Layers::NameToLayer("Ignore Raycast");
    bornObject->SetLayer(volumes);
    auto* bornTrigger = bornObject->AddComponent<engine::SphereCollider>();
    bornTrigger->SetRadius(14);
    bornTrigger->SetTrigger(true);

    GameObject* spawner = Child("EnemyBorn", root, terrain.Ground(g.centre));
    spawner->SetLayer(volumes);
    auto* volume = spawner->AddComponent<SpawnerVolume>();
    volume->region = g.code;
    // Two different radii are in play: the volume is given the spawner's own radius, while the
    // trigger further down covers the whole region.
    volume->radius = g.spawnerRadius;
    volume->quotas = g.quotas;
    auto* spawnTrigger = spawner->AddComponent<engine::SphereCollider>();
    spawnTrigger->SetRadius(g.radius);
    spawnTrigger->SetTrigger(true);

    GameObject* fruit = Child("Fruit", root, terrain.Ground(g.centre));
    // Spots are named by their place in the region's list, and only the type is handed on. A
    // region without fruit still gets its empty Fruit node.
    for (std::size_t i = 0; i < g.fruit.size(); ++i) {
        GameObject* spot = Child(std::to_string(i), fruit, terrain.Ground(g.fruit[i].at));
        spot->AddComponent<FruitSpot>()->type = g.fruit[i].type;
    }
    return {born};
}
}  // namespace

// Register before BuildWorldScene runs; a step added after that waits for the next build.
void AddWorldBuildStep(std::function<void()> step) { BuildSteps().push_back(std::move(step)); }

void BuildWorldScene() {
    const WorldLayout& layout = WorldLayout::Current();
    // Held by shared pointer because GroundCover and ShoreGuard are given it and go on working
    // after this function has returned.
    auto terrain = std::make_shared<const WorldTerrain>(layout);
    const auto skies = SkyMaterials();
    engine::RenderSettings::skybox = skies[0];

    GameObject* big = GameObject::Create("BigScene");
    auto* air = big->AddComponent<AreaAtmosphere>();
    air->fogColor = {0.68f, 0.78f, 0.88f};
    air->fogDensity = 0.0032f;
    air->ambient = {0.40f, 0.42f, 0.48f};
    air->restoresView = true;
    for (const RegionLayout& g : layout.regions)
        air->hazes.push_back({{g.centre.x, g.centre.z}, g.radius, g.haze});
    terrain->Build(big);
    BuildSeaAndRim(big, layout);
    BuildWorldFlora(big, *terrain);
    Child("GroundCover", big)->AddComponent<GroundCover>()->terrain = terrain;

    GameObject* regions = Child("Regions", big);
    std::vector<BornPoint*> born;
    for (const RegionLayout& g : layout.regions) born.push_back(BuildRegion(g, regions, *terrain).born);

    GameObject* portals = Child("Portals", big);
    // Indexed by sceneId, not by order in the file, so the portals may be listed in any order.
    std::vector<GameObject*> doors(5, nullptr);
    for (const PortalLayout& p : layout.portals) {
        GameObject* gate = worldprops::BuildPortalGate(p.name, portals, worldprops::ArenaColor(p.sceneId));
        gate->transform().SetPosition(terrain->Ground(p.position));
        gate->transform().SetEulerAngles({0, p.facing, 0});
        if (p.sceneId >= 0 && p.sceneId < 5) doors[p.sceneId] = gate;
    }

    std::vector<BuiltArena> arenas(5);
    for (const ArenaLayout& a : layout.arenas) {
        // Coming back, the beast steps out in front of the arena's world portal.
        glm::vec3 back = terrain->Ground({layout.size / 2, 0, layout.size / 2});
        for (const PortalLayout& p : layout.portals)
            if (p.sceneId == a.sceneId) {
                // The gate faces its local +z, and this is that direction after the turn: facing 0
                // gives north, 90 gives east. A portal at (100, 0, 200) facing 90 puts the beast
                // at (109, 200) on the ground. The map's centre above serves only if no portal
                // matches.
                const glm::vec3 front =
                    glm::vec3(glm::sin(glm::radians(p.facing)), 0, glm::cos(glm::radians(p.facing)));
                back = terrain->Ground(p.position + front * 9.0f);
            }
        if (a.sceneId >= 0 && a.sceneId < 5) arenas[a.sceneId] = BuildArena(a, back);
    }

    // A step must not register another one while this loop runs, since growing the list would
    // break the iteration.
    for (const auto& step : BuildSteps()) step();

    // The ground the monsters walk: baked once, then loaded from the cache in a few milliseconds.
    // Water too deep for the beast to wade is no ground for them either.
    engine::NavGeometry nav = engine::CollectSceneNavGeometry();
    for (engine::NavTerrain& t : nav.terrains) {
        // A terrain whose origin lies below the map's size on both axes takes the sea's wading
        // limit. The arena test comes second and wins if both match: a terrain within 200 m of an
        // arena's root, measured on the flat, takes that arena's own deep-water height. Both must
        // be set before LoadMesh gets the geometry.
        if (t.origin.x < layout.size && t.origin.z < layout.size)
            t.minWalkableHeight = layout.seaLevel - WorldTerrain::kWadeDepth;
        for (std::size_t i = 0; i < arenas.size(); ++i)
            if (arenas[i].root && glm::distance(glm::vec2(t.origin.x, t.origin.z),
                                                glm::vec2(arenas[i].root->transform().position().x,
                                                          arenas[i].root->transform().position().z)) < 200)
                t.minWalkableHeight = arenas[i].deepWater;
    }
    engine::NavSystem::Of(engine::Engine::Current()).LoadMesh(nav);

    GameObject* sunNode = GameObject::Create("SunNode");
    GameObject* sun = Child("Directional Light", sunNode);
    auto* light = sun->AddComponent<engine::Light>();
    // The angles are local to SunNode, so turning that node swings the light with it.
    sun->transform().SetLocalEulerAngles({48, 30, 0});

    // The beast of the record and the camera that follows it; the beast's controller puts it at the
    // birth point of its level when it builds the model.
    GameObject* beast = BuildPlayerRig(terrain->Ground(layout.regions[0].born));
    auto* mover = beast->GetComponent<engine::CharacterController>();
    beast->AddComponent<ShoreGuard>()->terrain = terrain;
    // Both handlers look up the controllers when called, as neither exists yet at this point.
    // Without a SceneCtrl or a birth point for the level, the answer is the world's origin. The
    // extra 0.1 m sets the beast down just above the point.
    PlayerCtrl::BornPointHandler = [](int lv) {
        engine::Transform* point = SceneCtrl::Instance ? SceneCtrl::Instance->GetBornPoint(lv) : nullptr;
        return point ? point->position() + glm::vec3(0, 0.1f, 0) : glm::vec3(0);
    };
    PlayerCtrl::LoseHandler = [] {
        if (GameManager::Instance) GameManager::Instance->ShowLosePanel();
    };

    auto* ctrl = GameObject::Create("SceneCtrl")->AddComponent<SceneCtrl>();
    ctrl->BigScene = big;
    // The numbering is fixed: 0 desert, 1 forest, 2 volcano, 3 sea, 4 fox. ArenaColor follows the
    // same order, so the two must change together.
    ctrl->DesertScene = arenas[0].root, ctrl->ForestScene = arenas[1].root,
    ctrl->VolcanoScene = arenas[2].root;
    ctrl->SeaScene = arenas[3].root, ctrl->FoxScene = arenas[4].root;
    ctrl->DesertStartPos = arenas[0].startPos, ctrl->ForestStartPos = arenas[1].startPos;
    ctrl->VolcanoStartPos = arenas[2].startPos, ctrl->SeaStartPos = arenas[3].startPos,
    ctrl->FoxStartPos = arenas[4].startPos;
    ctrl->DesertSceneDoor = doors[0], ctrl->ForestSceneDoor = doors[1], ctrl->VolcanoSceneDoor = doors[2];
    ctrl->SeaSceneDoor = doors[3], ctrl->FoxSceneDoor = doors[4];
    // The portals start hidden, and as each trigger sits on its gate they can't be entered either.
    for (GameObject* door : doors)
        if (door) door->SetActive(false);
    ctrl->Player = beast;
    ctrl->SunNode = sunNode;
    ctrl->characterController = mover;
    ctrl->skyboxMate = skies;
    ctrl->dirLight = light;
    // Matched by position, not by code: the regions in world.json must be listed in this order,
    // XLY first and WLY eighth. The first entry is also where the beast is placed to begin with.
    ctrl->XLY = born[0], ctrl->JXHA = born[1], ctrl->ZHD = born[2], ctrl->HKPY = born[3];
    ctrl->FYP = born[4], ctrl->SSY = born[5], ctrl->PYG = born[6], ctrl->WLY = born[7];

    GameObject* managerObject = GameObject::Create("GameManager");
    // Kept inactive while its panels and menus are attached, and switched on as the very last
    // step, so the manager doesn't go live half built. The panels are made before the menus, which
    // take them as an argument.
    managerObject->SetActive(false);
    auto* manager = managerObject->AddComponent<GameManager>();
    BuildWorldMenus(*manager, BuildWorldPanels(*manager), *terrain);
    BuildBeastInterface(*manager);
    managerObject->SetActive(true);
}
