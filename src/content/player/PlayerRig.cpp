/*
 * Assembles the player's object tree and the main camera in one pass and wires them together. The
 * root carries the mover, input state, outline and controller, while its child nodes carry the
 * model, the camera's target and four particle loops that start inactive. The controller is handed
 * those nodes, and the camera is handed the root's input state and the target node. The follow rig
 * calls back into the two ground functions for terrain heights.
 */
#include "content/player/PlayerRig.h"

#include "content/player/ParticleLoop.h"
#include "platform/object/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/FollowRig.h"
#include "platform/render/Outline.h"
#include "player/CameraCtrl.h"
#include "player/CheckEnemy.h"
#include "player/InputState.h"
#include "player/PlayerCtrl.h"

using engine::GameObject;

namespace {
// `at` is relative to the parent, because the node is parented when it is created and then placed
// by local position.
GameObject* Child(GameObject* parent, const char* name, glm::vec3 at, bool shown = true) {
    GameObject* go = GameObject::Create(name, &parent->transform());
    go->transform().SetLocalPosition(at);
    go->SetActive(shown);
    return go;
}

// Shared base for the four effects, whose callers then override count or speed. Size shrinks to a
// fifth over the lifetime, so 0.35 ends at 0.07. A positive `rise` lifts the particles and a
// negative one, as the coins use, drops them.
engine::ParticleEffect Sparkle(glm::vec4 from, glm::vec4 to, float size, float rise) {
    engine::ParticleEffect e;
    e.shape = engine::ParticleShape::Burst;
    e.count = 6;
    e.speed = 1.2f;
    e.lifetime = 0.9f;
    e.size = size;
    e.endSize = size * 0.2f;
    e.gravity = rise;
    e.drag = 2;
    e.upward = 0.9f;
    e.startColor = from;
    e.endColor = to;
    e.additive = true;
    return e;
}

// The world's solid ground under (x, z), for the camera's arm.
float GroundUnder(float x, float z) {
    engine::RaycastHit hit;
    // The ray starts at y = 1000 and runs 3000 down, so it finds ground between 1000 and -2000.
    if (engine::Physics::Raycast({x, 1000, z}, {0, -1, 0}, hit, 3000, engine::LayerMask::GetMask({"Terrain"}),
                                 engine::QueryTriggers::Ignore))
        return hit.point.y;
    // With no terrain below, the answer is a height so low that it can't push the camera up.
    return -1e9f;
}
// A height the ground never rises above at (x, z), for the arm to skip most of its rays.
float GroundCeiling(float x, float z) {
    // The mask is looked up on the first call and kept for later ones.
    static const engine::LayerMask terrain = engine::LayerMask::GetMask({"Terrain"});
    return engine::Physics::CeilingAt(x, z, terrain);
}
}  // namespace

GameObject* BuildPlayerRig(glm::vec3 spawn) {
    GameObject* root = GameObject::Create("Player");
    root->SetTag("Player");
    root->SetLayer(engine::Layers::NameToLayer("Player"));
    root->transform().SetPosition(spawn + glm::vec3(0, 0.1f, 0));
    auto* mover = root->AddComponent<engine::CharacterController>();
    mover->SetRadius(0.5f);
    mover->SetHeight(1.6f);
    // Half the height is 0.8, so this centre leaves 0.88 - 0.8 = 0.08 between the root's origin
    // and the capsule's lower end.
    mover->SetCenter({0, 0.88f, 0});
    mover->SetStepOffset(0.45f);
    mover->SetSlopeLimit(50);
    // Only the ground and solid scenery stop the beast; it walks through the monsters it bites.
    mover->SetEnabled(true);
    auto* input = root->AddComponent<InputState>();
    auto* outline = root->AddComponent<engine::OutlineEffect>();
    outline->SetEnabled(false);

    // The model node is also the beast's sight: the growth show lifts, turns and scales it.
    GameObject* modelNode = Child(root, "ModelNode", {0, 0, 0});
    modelNode->SetLayer(engine::Layers::NameToLayer("Sight"));
    auto* sight = modelNode->AddComponent<engine::SphereCollider>();
    // As a trigger the sphere detects without blocking movement.
    sight->SetTrigger(true);
    modelNode->AddComponent<CheckEnemy>()->sphereCollider = sight;
    // A sibling of the model node, so lifting, turning or scaling the model leaves the camera's
    // target alone.
    GameObject* cameraRoot = Child(root, "PlayerCameraRoot", {0, 0, 0});

    // Green motes rising round the beast while it heals; gold sparkle when experience comes in.
    GameObject* heal = Child(root, "HealthLoopEffect", {0, 0.3f, 0}, false);
    auto* healLoop = heal->AddComponent<ParticleLoop>();
    healLoop->effect = Sparkle({0.4f, 1.0f, 0.45f, 0.9f}, {0.2f, 0.9f, 0.3f, 0}, 0.22f, 1.5f);
    healLoop->interval = 0.25f;
    GameObject* exp = Child(root, "ExperienceEffect", {0, 0.5f, 0}, false);
    auto* expLoop = exp->AddComponent<ParticleLoop>();
    expLoop->effect = Sparkle({1.0f, 0.9f, 0.4f, 1}, {1.0f, 0.6f, 0.1f, 0}, 0.26f, 2.5f);
    expLoop->interval = 0.12f;
    GameObject* coins = Child(root, "CoinEffect", {0, 2, 0}, false);
    auto* coinLoop = coins->AddComponent<ParticleLoop>();
    coinLoop->effect = Sparkle({1.0f, 0.85f, 0.25f, 1}, {1.0f, 0.7f, 0.1f, 0}, 0.35f, -2);
    coinLoop->effect.count = 4;
    coinLoop->interval = 0.05f;
    GameObject* burst = Child(root, "CoinDisappearEffect", {0, 2, 0}, false);
    auto* burstLoop = burst->AddComponent<ParticleLoop>();
    burstLoop->effect = Sparkle({1.0f, 0.95f, 0.5f, 1}, {1.0f, 0.75f, 0.2f, 0}, 0.3f, -4);
    burstLoop->effect.count = 24;
    burstLoop->effect.speed = 4;
    burstLoop->interval = 2;

    // Added after the child nodes exist, so its fields can be filled at once.
    auto* player = root->AddComponent<PlayerCtrl>();
    player->ModelNode = modelNode;
    player->HealthLoopEffect = heal;
    player->ExperienceEffect = exp;
    player->CoinEffect = coins;
    player->CoinDisappearEffect = burst;
    player->outlineEffect = outline;

    // The camera has no parent: it follows through the rig's target and doesn't inherit the root's
    // turns.
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>()->farClipPlane = 80;
    cam->transform().SetPosition(spawn + glm::vec3(0, 3, -6));
    auto* ctrl = cam->AddComponent<CameraCtrl>();
    auto* rig = cam->AddComponent<engine::FollowRig>();
    rig->target = cameraRoot;
    rig->groundHeight = GroundUnder;
    rig->groundCeiling = GroundCeiling;
    rig->groundClearance = 0.6f;
    ctrl->VirtualCamera = rig;
    ctrl->CameraTarget = cameraRoot;
    ctrl->_input = input;
    ctrl->SetTargetPitch(kStartCameraPitch);
    return root;
}
