/*
 * Fills a built world with its living parts: monster spawners on the marked volumes, fruit on the
 * fruit spots, and the managers of falling claws and egg drops. RegisterWorldLife adds Populate as
 * a world build step, and Populate finds volumes and spots by searching the scene, so they must
 * exist before it runs. The falling things are passed on as template names from FallingProps.cpp.
 * The fruit models are made from simple shapes in code.
 */
#include "content/creatures/WorldLife.h"

#include <memory>

#include "content/creatures/FallingProps.h"
#include "content/models/ShapeKit.h"
#include "content/world/WorldScene.h"
#include "creatures/EggDrop.h"
#include "creatures/EnemyBorn.h"
#include "creatures/FruitSpot.h"
#include "creatures/Item.h"
#include "creatures/SpawnerVolume.h"
#include "creatures/TrapsManager.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "platform/render/Model.h"
#include "platform/render/ModelRenderer.h"

using engine::GameObject;

namespace {
// Collects the components of type T under each scene root, and asks for those on inactive objects
// too.
template <class T>
std::vector<T*> AllOf() {
    std::vector<T*> found;
    for (GameObject* root : engine::World::Current().roots())
        for (T* t : root->GetComponentsInChildren<T>(true)) found.push_back(t);
    return found;
}

// A dragon fruit on a low bush: a magenta fruit with green-tipped scales, about 0.9 m tall.
engine::Model DragonFruit() {
    auto bush = std::make_shared<engine::Mesh>();
    const glm::vec4 leaf{0.18f, 0.46f, 0.16f, 1}, leafDark{0.10f, 0.30f, 0.10f, 1};
    // Seven leaves stand about 51 degrees apart, each thinning from 0.07 at the middle to 0.02 at
    // its raised end.
    for (int i = 0; i < 7; ++i) {
        const float a = 6.2831853f * float(i) / 7.0f;
        const glm::vec3 out{std::sin(a), 0, std::cos(a)};
        shapes::Tube(*bush, glm::vec3(0, 0.05f, 0), out * 0.45f + glm::vec3(0, 0.32f, 0), 0.07f, 0.02f,
                     leafDark, leaf, 6);
    }
    auto fruit = std::make_shared<engine::Mesh>();
    const glm::vec4 skin{0.86f, 0.12f, 0.42f, 1}, skinDark{0.55f, 0.05f, 0.25f, 1}, tip{0.55f, 0.8f, 0.2f, 1};
    shapes::Ellipsoid(*fruit, {0, 0.58f, 0}, {0.2f, 0.26f, 0.2f}, skin, skinDark, glm::quat(1, 0, 0, 0), 14,
                      10);
    for (int i = 0; i < 10; ++i) {
        // Odd scales are turned a further 0.3 radians, about 17 degrees, so they do not line up
        // evenly with the others.
        const float a = 6.2831853f * float(i) / 10.0f + (i % 2) * 0.3f;
        // The height cycles through 0.45, 0.57 and 0.69, which spreads the ten scales over three
        // levels.
        const float y = 0.45f + 0.12f * float(i % 3);
        const glm::vec3 out{std::sin(a), 0, std::cos(a)};
        // Scales start 0.18 from the axis, close to the skin of a fruit 0.2 in radius, so they
        // seem to grow out of it.
        const glm::vec3 base = glm::vec3(0, y, 0) + out * 0.18f;
        shapes::Tube(*fruit, base, base + out * 0.1f + glm::vec3(0, 0.08f, 0), 0.04f, 0.0f, skin, tip, 5);
    }
    bush->RecalculateNormals();
    fruit->RecalculateNormals();
    engine::Model m;
    m.materials.push_back(std::make_shared<engine::Material>("Custom/InnerGloss"));
    m.materials[0]->SetFloat("_FresnelBright", 0.5f);
    m.AddPart("bush", -1, glm::vec3(0), bush);
    // Parent 0 is the bush, the first part added; adding another part before it would change what
    // the fruit hangs on.
    m.AddPart("fruit", 0, glm::vec3(0), fruit);
    return m;
}

// A snow lotus: two rings of white petals round a golden heart on a rosette of leaves.
engine::Model SnowLotus() {
    auto plant = std::make_shared<engine::Mesh>();
    const glm::vec4 leaf{0.35f, 0.55f, 0.42f, 1}, petal{0.97f, 0.97f, 1.0f, 1},
        petalBase{0.80f, 0.86f, 0.95f, 1};
    // Each leaf is longest along z, and turning it by a about the y axis points that length along
    // out.
    for (int i = 0; i < 6; ++i) {
        const float a = 6.2831853f * float(i) / 6.0f;
        const glm::vec3 out{std::sin(a), 0, std::cos(a)};
        shapes::Ellipsoid(*plant, out * 0.28f + glm::vec3(0, 0.06f, 0), {0.1f, 0.03f, 0.2f}, leaf, leaf,
                          glm::angleAxis(a, glm::vec3(0, 1, 0)));
    }
    shapes::Tube(*plant, glm::vec3(0), glm::vec3(0, 0.3f, 0), 0.04f, 0.035f, leaf, leaf, 6);
    // The outer ring has 8 petals raised 55 degrees, the inner one 6 raised 25 degrees. The inner
    // ring sits 0.04 higher and closer in, and is turned by 0.4 radians so its petals do not start
    // in line with the outer ones.
    for (int ring = 0; ring < 2; ++ring) {
        const int n = ring == 0 ? 8 : 6;
        for (int i = 0; i < n; ++i) {
            const float a = 6.2831853f * float(i) / float(n) + ring * 0.4f;
            const glm::vec3 out{std::sin(a), 0, std::cos(a)};
            // The right-hand rotation acts first: it lifts the petal's outer end, then the turn
            // about y swings it to face out. Swapping the two would tilt every petal about the
            // same world axis.
            const glm::quat tilt =
                glm::angleAxis(a, glm::vec3(0, 1, 0)) *
                glm::angleAxis(glm::radians(ring == 0 ? 55.0f : 25.0f), glm::vec3(-1, 0, 0));
            shapes::Ellipsoid(*plant, glm::vec3(0, 0.36f + 0.04f * ring, 0) + out * (0.12f - 0.04f * ring),
                              {0.06f, 0.02f, 0.14f}, petal, petalBase, tilt);
        }
    }
    shapes::Ellipsoid(*plant, {0, 0.4f, 0}, {0.06f, 0.05f, 0.06f}, {1, 0.85f, 0.3f, 1});
    plant->RecalculateNormals();
    engine::Model m;
    m.materials.push_back(std::make_shared<engine::Material>("Custom/InnerGloss"));
    m.materials[0]->SetFloat("_FresnelBright", 0.7f);
    m.AddPart("lotus", -1, glm::vec3(0), plant);
    return m;
}

void Populate() {
    for (SpawnerVolume* volume : AllOf<SpawnerVolume>()) {
        GameObject* go = volume->gameObject();
        // A volume that already has a spawner keeps it, so its quotas are not added twice.
        if (go->GetComponent<EnemyBorn>()) continue;
        auto* born = go->AddComponent<EnemyBorn>();
        born->radius = volume->radius;
        for (const EnemyQuota& q : volume->quotas) born->enemyBorn.push_back({q.enemyType, q.maxCount, 0});
    }
    // GrowFruit does not check for an existing Item itself, so the test has to be made here.
    for (FruitSpot* spot : AllOf<FruitSpot>())
        if (!spot->GetComponent<Item>()) GrowFruit(*spot->gameObject(), spot->type);

    GameObject* life = GameObject::Create("WorldLife");
    auto* traps = GameObject::Create("TrapsManager", &life->transform())->AddComponent<TrapsManager>();
    // These are names for prefab lookup, so RegisterFallingProps has to run before the manager
    // first makes a copy.
    traps->Traps = {fallingprops::kClaw};
    traps->Eggs = fallingprops::EggTemplates();
    traps->RangY = 24;
    traps->rate = 1.2f;
    traps->count = 5;
    auto* drop = GameObject::Create("EggDrop", &life->transform())->AddComponent<EggDrop>();
    drop->eggDropList = {
        {EggType::熔岩蛋, 0.3f}, {EggType::玄冥蛋, 0.2f}, {EggType::鳞甲蛋, 0.1f}, {EggType::火龙蛋, 0.05f}};
}
}  // namespace

// Makes a bare spot into a fruit: the model goes on a child, the trigger and the Item on the spot
// itself. Call it once per spot, as a second call would add a second set. Any type other than 血龙果
// gets the snow lotus model and its text.
void GrowFruit(GameObject& spot, ItemType type) {
    spot.SetLayer(engine::Layers::NameToLayer("Item"));
    // The model has its own child, handed to the Item as HideNode, so it can be hidden without
    // switching off the spot's trigger and Item.
    GameObject* fruit = GameObject::Create("HideNode", &spot.transform());
    fruit->SetLayer(spot.layer());
    fruit->AddComponent<engine::ModelRenderer>(type == ItemType::血龙果 ? DragonFruit() : SnowLotus());
    auto* trigger = spot.AddComponent<engine::BoxCollider>();
    trigger->SetTrigger(true);
    // The trigger reaches from y = -0.1 to 1.1 and 0.8 to each side, wider than the plant itself.
    trigger->SetCenter({0, 0.5f, 0});
    trigger->SetSize({1.6f, 1.2f, 1.6f});
    auto* item = spot.AddComponent<Item>();
    item->ItemType = type;
    item->HideNode = fruit;
    item->boxCollider = trigger;
    // This choice must agree with the model choice above, or a fruit would carry the other one's
    // name.
    if (type == ItemType::血龙果) {
        item->ItemName = "血龙果";
        item->ItemDesc = "以龙血浇灌的奇果，吃下可恢复一成生命。";
    } else {
        item->ItemName = "天山雪莲";
        item->ItemDesc = "雪峰之巅的灵花，清香沁人心脾。";
    }
}

void RegisterWorldLife() {
    // A second registration would leave two Populate steps, and each would create its own
    // WorldLife object with another pair of managers.
    static bool added = false;  // the world's build steps outlive a run's engine
    if (added) return;
    added = true;
    AddWorldBuildStep(Populate);
}
