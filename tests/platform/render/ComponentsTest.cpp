// The scene side: components gathered by the render system into the view, through the null backend.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/ContactShadow.h"
#include "platform/render/FollowRig.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "platform/render/ModelRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/Projector.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UISystem.h"

namespace {

using namespace engine;

// Each test gets a fresh engine whose one preset system renders through the null backend, so
// nothing needs a window or a graphics driver. Tests build objects, call engine_.Step() and read
// the result back: lastView() for what was gathered from the scene, null() for what the backend
// was given.
class RenderComponents : public ::testing::Test {
  protected:
    void SetUp() override {
        system_ = &engine_.AddSystem<RenderSystem>(Renderer::CreateNull({640, 360}));
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        camera_ = cam->AddComponent<Camera>();
        // This is the resting place of the camera; the shake test measures its offsets against the
        // same numbers.
        cam->transform().SetPosition({0, 2, -10});
    }
    // The cast is unchecked and holds because SetUp creates the renderer with CreateNull; a
    // fixture with another backend could not use it.
    NullRenderer& null() { return static_cast<NullRenderer&>(system_->renderer()); }
    // Boxes share the fixture's mesh, so a test can recognise them by the pointer, but each gets a
    // new material, so colouring one leaves the others alone.
    GameObject* Box(const char* name, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->AddComponent<MeshFilter>(mesh_);
        go->AddComponent<MeshRenderer>(std::make_shared<Material>());
        return go;
    }
    Engine engine_;
    RenderSystem* system_ = nullptr;
    Camera* camera_ = nullptr;
    std::shared_ptr<Mesh> mesh_ = MeshShapes::Box({1, 1, 1});
};

TEST_F(RenderComponents, VisibleRenderersLightAndCameraReachTheView) {
    GameObject* a = Box("A");
    a->transform().SetPosition({3, 0, 0});
    GameObject* hidden = Box("Hidden");
    // One of the two boxes is inactive, so exactly one item may reach the view.
    hidden->SetActive(false);
    GameObject* sun = GameObject::Create("Sun");
    Light* light = sun->AddComponent<Light>();
    light->color = {0.25f, 0.25f, 0.25f, 1};
    sun->transform().SetEulerAngles({90, 0, 0});  // straight down
    camera_->farClipPlane = 80;
    engine_.Step();
    const SceneView& v = system_->lastView();
    ASSERT_EQ(v.items.size(), 1u);
    EXPECT_EQ(v.items[0].mesh, mesh_.get());
    // Column 3 of a glm matrix is its translation, so this reads the world x of box A.
    EXPECT_NEAR(v.items[0].model[3].x, 3, 1e-5f);
    EXPECT_NEAR(v.light.direction.y, -1, 1e-4f);
    EXPECT_EQ(v.light.color, glm::vec3(0.25f));
    EXPECT_FLOAT_EQ(null().lastCamera().farClipPlane, 80);
    EXPECT_EQ(null().stats().sceneItems, 1);
    hidden->SetActive(true);
    GameObject::Destroy(a);
    // The two boxes swap roles: A goes and the hidden one appears. The count stays at one, so the
    // x position tells them apart: A stood at 3, the other was never moved from 0.
    engine_.Step(2);
    ASSERT_EQ(system_->lastView().items.size(), 1u);
    EXPECT_NEAR(system_->lastView().items[0].model[3].x, 0, 1e-5f);
}

TEST_F(RenderComponents, MaterialGivesARendererItsOwnCopy) {
    auto shared = std::make_shared<Material>();
    GameObject* a = Box("A");
    GameObject* b = Box("B");
    a->GetComponent<MeshRenderer>()->SetSharedMaterial(shared);
    b->GetComponent<MeshRenderer>()->SetSharedMaterial(shared);
    // Asking for material() is what splits this renderer from the shared one, so it has to come
    // before the colour change. Afterwards the shared material must still be white and B must
    // still point to it.
    Material& own = a->GetComponent<MeshRenderer>()->material();
    own.SetColor({1, 0, 0, 0.5f});
    EXPECT_EQ(&own, &a->GetComponent<MeshRenderer>()->material()) << "the copy is made once";
    EXPECT_EQ(shared->color(), glm::vec4(1));
    EXPECT_EQ(b->GetComponent<MeshRenderer>()->sharedMaterial(), shared);
}

TEST_F(RenderComponents, ModelsArePosedFromTheirInputEveryFrame) {
    Model model;
    model.materials.push_back(std::make_shared<Material>());
    // AddPart returns the index that later parts name as their parent; -1 makes a root. The head's
    // offset is therefore relative to the body.
    const int body = model.AddPart("body", -1, {0, 1, 0}, mesh_);
    model.AddPart("head", body, {0, 0.5f, 0.8f}, mesh_);
    model.AddPart("joint", body, {0, 0, 0}, nullptr);  // no mesh: nothing to draw
    GameObject* beast = GameObject::Create("Beast");
    std::vector<std::string> seen;
    auto* mr = beast->AddComponent<ModelRenderer>(model, [&](Model& m, const PoseInput& in) {
        // The state is copied into a string of the test's own, so the list stays valid whatever
        // happens to the input after the call.
        seen.emplace_back(in.state);
        m.Part("head")->poseOffset = {0, in.normalizedTime, 0};
    });
    mr->SetPoseInput("Walk_1", 0.5f);
    engine_.Step();
    ASSERT_EQ(system_->lastView().items.size(), 2u);
    EXPECT_NEAR(system_->lastView().items[1].model[3].y, 2.0f, 1e-5f);  // 1 + 0.5 + 0.5
    mr->SetPoseInput("Die", 0);
    // Hiding a part drops its own mesh from the view but not its children: the head is still
    // drawn, still placed from the body, and so becomes item 0.
    mr->model().Part("body")->visible = false;
    engine_.Step();
    // Exactly two entries for two steps: the hook ran once in each frame.
    EXPECT_EQ(seen, (std::vector<std::string>{"Walk_1", "Die"}));
    ASSERT_EQ(system_->lastView().items.size(), 1u);
    // The hook wrote a zero offset this time, so the head is back at 1 + 0.5 = 1.5; the 0.5 of the
    // frame before does not linger.
    EXPECT_NEAR(system_->lastView().items[0].model[3].y, 1.5f, 1e-5f);
}

// A headless run draws nothing, but what the game reads of a frame goes on: the pose of each model
// (game code measures the posed beast), floating texts and particles; the UI puts nothing on the canvas.
TEST_F(RenderComponents, WithDrawingOffModelsArePosedAndNothingIsDrawn) {
    engine_.AddSystem<UISystem>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<UICanvas>();
    GameObject* label = GameObject::Create("Label", &canvas->transform());
    label->AddComponent<RectTransform>();
    label->AddComponent<Image>();
    Box("Crate");
    Model model;
    model.AddPart("head", -1, {0, 1, 0}, mesh_);
    GameObject* beast = GameObject::Create("Beast");
    auto* mr = beast->AddComponent<ModelRenderer>(model, [](Model& m, const PoseInput& in) {
        m.Part("head")->poseOffset = {0, in.normalizedTime, 0};
    });
    mr->SetPoseInput("Walk_1", 0.5f);
    engine_.Step();
    // The crate and the beast's head make two items, and the label's image supplies the quads.
    // This baseline shows that the zero below comes from the switch and not from an empty scene.
    ASSERT_EQ(null().stats().sceneItems, 2);
    ASSERT_GT(null().stats().canvasQuads, 0);

    system_->SetDrawing(false);
    EXPECT_FALSE(RenderSystem::Drawing());
    // The time differs from the 0.5 of the drawn frame, so a pose left over from before would fail
    // the check of 0.25 below.
    mr->SetPoseInput("Walk_1", 0.25f);
    RenderSystem::FloatText({0, 1, 0}, "- 7", FloatingTextParams{});
    RenderSystem::PlayEffect("Blood", {0, 1, 0});
    engine_.Step();
    EXPECT_EQ(null().stats().canvasQuads, 0) << "neither the UI nor the floating text reached the canvas";
    EXPECT_FLOAT_EQ(mr->model().Part("head")->poseOffset.y, 0.25f) << "the model was posed all the same";
    EXPECT_EQ(system_->floatingTexts().entries().size(), 1u);
    EXPECT_FALSE(system_->particles().particles().empty());
    // The lists must empty while drawing is still off: texts and particles have to age and expire
    // in a headless run too, or they would pile up.
    engine_.Step(120);
    EXPECT_TRUE(system_->floatingTexts().entries().empty());
    EXPECT_TRUE(system_->particles().particles().empty());

    system_->SetDrawing(true);
    engine_.Step();
    // The same two items as before the switch: turning drawing off and on loses nothing from the
    // scene.
    EXPECT_EQ(null().stats().sceneItems, 2);
    EXPECT_GT(null().stats().canvasQuads, 0);
}

TEST_F(RenderComponents, TheAnimatorsWholePoseReachesTheHookAfterItsNamesAreGone) {
    Model model;
    model.AddPart("body", -1, {0, 1, 0}, mesh_);
    GameObject* beast = GameObject::Create("Beast");
    std::string state, previous, clip;
    float weight = 0, speed = 0;
    // The hook copies what it is given into the test's variables, because the input is read after
    // the step has ended.
    auto* mr = beast->AddComponent<ModelRenderer>(model, [&](Model&, const PoseInput& in) {
        state = in.state;
        previous = in.previous.state;
        clip = in.clips[0].clip;
        weight = in.weight;
        speed = in.GetFloat("Speed");
    });
    {
        // Names owned by someone else, gone before the frame is drawn.
        auto names = std::make_unique<std::string[]>(4);
        names[0] = "Run_with_a_long_state_name";
        names[1] = "Idle_1";
        names[2] = "run_clip";
        names[3] = "Speed";
        // This array ends with the block just as the names do, so SetPose has to keep its own copy
        // of the parameters as well as of the strings they are named by.
        const PoseParameter params[] = {{names[3], 0.75f, false}};
        AnimatorPose pose;
        pose.state = names[0];
        pose.previous.state = names[1];
        pose.clips[0] = {names[2], 1};
        pose.weight = 0.4f;
        pose.parameters = params;
        mr->SetPose(pose);
    }
    engine_.Step();
    EXPECT_EQ(state, "Run_with_a_long_state_name");
    EXPECT_EQ(previous, "Idle_1");
    EXPECT_EQ(clip, "run_clip");
    EXPECT_FLOAT_EQ(weight, 0.4f);
    EXPECT_FLOAT_EQ(speed, 0.75f);
    // The expected values after this are the neutral ones: no previous state, full weight 1, and 0
    // for a parameter that is no longer there.
    mr->SetPoseInput("Die", 0);  // a plain state clears the fade and the parameters
    engine_.Step();
    EXPECT_EQ(previous, "");
    EXPECT_FLOAT_EQ(weight, 1);
    EXPECT_FLOAT_EQ(speed, 0);
}

TEST_F(RenderComponents, OutlinesCoverChildrenAndFollowTheEffectSwitch) {
    GameObject* monster = GameObject::Create("Monster");
    GameObject* node = GameObject::Create("OutLineNode", &monster->transform());
    Box("Body", &node->transform());
    Box("Other");
    engine_.Step();
    for (const auto& item : system_->lastView().items) EXPECT_EQ(item.outlineWidth, 0);
    Outline* outline = node->AddComponent<Outline>();
    engine_.Step();
    int outlined = 0;
    for (const auto& item : system_->lastView().items) outlined += item.outlineWidth > 0;
    // One, not two: the outline reaches the box below its node and leaves the unrelated one alone.
    // It shows although no OutlineEffect exists yet, so a missing switch counts as on.
    EXPECT_EQ(outlined, 1);
    GameObject* player = GameObject::Create("Player");
    OutlineEffect* effect = player->AddComponent<OutlineEffect>();
    // The effect sits on an object unrelated to the monster, and still its disabled state removes
    // the outlines of the whole view.
    effect->SetEnabled(false);
    engine_.Step();
    for (const auto& item : system_->lastView().items) EXPECT_EQ(item.outlineWidth, 0);
    // The switch goes back on before the outline is destroyed; otherwise the zero widths below
    // could be due to the switch and would prove nothing about the removal.
    effect->SetEnabled(true);
    GameObject::Destroy(outline);
    engine_.Step(2);
    for (const auto& item : system_->lastView().items) EXPECT_EQ(item.outlineWidth, 0);
}

TEST_F(RenderComponents, ProjectorsBecomeGroundDecals) {
    GameObject* area = GameObject::Create("SkillArea");
    area->transform().SetPosition({5, 0, 5});
    Projector* p = area->AddComponent<Projector>();
    p->material = std::make_shared<Material>();
    p->material->SetColor({1, 0, 0, 0.1f});
    // The product is 1.8, the size expected on the decal below.
    p->orthographicSize = 3 * 0.6f;
    engine_.Step();
    ASSERT_EQ(system_->lastView().decals.size(), 1u);
    EXPECT_FLOAT_EQ(system_->lastView().decals[0].orthographicSize, 1.8f);
    EXPECT_FLOAT_EQ(system_->lastView().decals[0].color.a, 0.1f);
    // The colour is changed in place on the same material, with nothing told to the projector, so
    // the decal has to read it anew each frame.
    p->material->SetColor({1, 0, 0, 0.7f});
    engine_.Step();
    EXPECT_FLOAT_EQ(system_->lastView().decals[0].color.a, 0.7f);
    area->SetActive(false);
    engine_.Step();
    EXPECT_TRUE(system_->lastView().decals.empty());
}

TEST_F(RenderComponents, ContactShadowsLieOnTheGroundBelowAndFadeWithHeight) {
    GameObject* beast = GameObject::Create("Beast");
    beast->transform().SetPosition({2, 3, 1});
    beast->transform().SetLocalScale(glm::vec3(2));
    auto* shadow = beast->AddComponent<ContactShadow>();
    shadow->radius = 0.5f;
    shadow->opacity = 0.6f;
    shadow->fadeHeight = 6;
    // Without a ground probe the blob lies flat at the object's own height, widened by its scale.
    engine_.Step();
    ASSERT_EQ(system_->lastView().shadows.size(), 1u);
    EXPECT_EQ(system_->lastView().shadows[0].position, glm::vec3(2, 3, 1));
    // Radius 0.5 times the object's scale of 2 gives 1.
    EXPECT_FLOAT_EQ(system_->lastView().shadows[0].radius, 1.0f);
    EXPECT_FLOAT_EQ(system_->lastView().shadows[0].opacity, 0.6f);
    // With one it lies on the ground found below, tilted with it, lighter the higher the object.
    int probes = 0;
    float groundY = 0;
    // The probe is set for the whole class, not for one shadow, and this one refers to local
    // variables of the test. It has to be cleared before the test returns, or a later shadow would
    // call into variables that are gone.
    ContactShadow::SetGroundProbe([&](glm::vec3 from, float reach, glm::vec3& point, glm::vec3& normal) {
        ++probes;
        if (from.y - groundY > reach) return false;
        point = {from.x, groundY, from.z};
        normal = glm::normalize(glm::vec3(0.2f, 1, 0));
        return true;
    });
    engine_.Step();
    const BlobShadow& b = system_->lastView().shadows[0];
    EXPECT_EQ(b.position, glm::vec3(2, 0, 1));
    EXPECT_GT(b.normal.x, 0.1f);
    // The object is 3 above the ground and the fade height is 6, so half of the opacity is left:
    // 0.6 * (1 - 3 / 6) = 0.3.
    EXPECT_NEAR(b.opacity, 0.6f * 0.5f, 1e-5f);
    engine_.Step();
    EXPECT_EQ(probes, 1) << "a standing object is probed once";
    beast->transform().SetPosition({2, 0, 1});
    engine_.Step();
    EXPECT_EQ(probes, 2);
    // Standing on the ground, at height 0, the shadow has its full opacity again.
    EXPECT_NEAR(system_->lastView().shadows[0].opacity, 0.6f, 1e-5f);
    // Nothing below within reach: flat at the object's height again (eggs on a pedestal, the gallery).
    groundY = -50;
    // The move matters as much as the lowered ground: an object that stands still is not probed
    // again, so the new ground height would go unnoticed. The ground is now 51 below, which the
    // probe must report as out of reach.
    beast->transform().SetPosition({2, 1, 1});
    engine_.Step();
    EXPECT_EQ(system_->lastView().shadows[0].position, glm::vec3(2, 1, 1));
    ContactShadow::SetGroundProbe({});
    beast->SetActive(false);
    engine_.Step();
    EXPECT_TRUE(system_->lastView().shadows.empty());
}

TEST_F(RenderComponents, SkyboxSwapAndShakeReachTheView) {
    auto sea = CreateSkyMaterial({0.1f, 0.3f, 0.4f, 1});
    RenderSettings::skybox = sea;
    RenderSystem::ScreenShake(0.5f, 15, 0.5f);
    // Three frames are few enough to land in the middle of the shake, so the camera in the view
    // has to be off its resting place.
    engine_.Step(3);
    EXPECT_EQ(system_->lastView().skybox, sea.get());
    EXPECT_GT(glm::distance(system_->lastView().camera.position, glm::vec3(0, 2, -10)), 1e-4f);
    RenderSettings::Reset();
    // After 60 more frames the shake is over and the camera must be back where it started, which
    // shows that the offsets do not add up from frame to frame.
    engine_.Step(60);
    EXPECT_EQ(system_->lastView().skybox, nullptr);
    EXPECT_NEAR(glm::distance(system_->lastView().camera.position, glm::vec3(0, 2, -10)), 0, 1e-5f);
}

TEST_F(RenderComponents, FloatingTextsAndEffectsLiveInTheSystem) {
    FloatingTextParams p;
    RenderSystem::FloatText({0, 1, 0}, "- 42", p);
    RenderSystem::PlayEffect("Blood", {0, 1, 0});
    engine_.Step();
    EXPECT_EQ(system_->floatingTexts().entries().size(), 1u);
    EXPECT_FALSE(system_->particles().particles().empty());
    EXPECT_GT(null().nullCanvas().presented().size(), 0u) << "the text was drawn on the canvas";
    // Long enough for both to run out, so neither may stay in the system for good.
    engine_.Step(120);
    EXPECT_TRUE(system_->floatingTexts().entries().empty());
    EXPECT_TRUE(system_->particles().particles().empty());
}

TEST_F(RenderComponents, NullBackendRecordsQuadsAndRefusesScreenshots) {
    Quad2D q;
    q.color = {1, 0, 0, 1};
    Canvas().Draw(q);
    // Both flags start at the value opposite to the expected one, so the checks pass only if the
    // callback really ran and reported failure.
    bool called = false, ok = true;
    system_->renderer().SaveScreenshot("x.png", [&](bool o, const std::string&) {
        called = true;
        ok = o;
    });
    engine_.Step();
    EXPECT_TRUE(called);
    EXPECT_FALSE(ok);
    // A step hands the drawn quads over to presented() and leaves the list for the next frame
    // empty, as the check of quads() below confirms.
    ASSERT_EQ(null().nullCanvas().presented().size(), 1u);
    EXPECT_EQ(null().nullCanvas().presented()[0].quad.color, glm::vec4(1, 0, 0, 1));
    EXPECT_TRUE(null().nullCanvas().quads().empty());
    const std::uint8_t px[4] = {1, 2, 3, 4};
    const TextureId t = Canvas().CreateTexture(1, 1, px);
    ASSERT_NE(null().nullCanvas().texture(t), nullptr);
    EXPECT_EQ(null().nullCanvas().texture(t)->rgba[3], 4);
}

TEST_F(RenderComponents, FollowRigStaysBehindTheTargetAndOutOfTheGround) {
    GameObject* target = GameObject::Create("CameraTarget");
    target->transform().SetPosition({0, 0, 0});
    FollowRig* rig = camera_->gameObject()->AddComponent<FollowRig>();
    rig->target = target;
    rig->cameraDistance = 7;
    rig->shoulderHeight = 3;
    rig->aimOffset = 1;
    rig->farClipPlane = 200;
    engine_.Step();
    // This refers to the live transform, so the checks below read the new placement after every
    // step.
    const Transform& cam = camera_->transform();
    // The target stands at the origin facing +z: shoulder height 3 up and distance 7 back give (0,
    // 3, -7). The aim point is 1 above the target.
    EXPECT_NEAR(glm::distance(cam.position(), glm::vec3(0, 3, -7)), 0, 1e-4f);
    EXPECT_FLOAT_EQ(camera_->farClipPlane, 200);
    const glm::vec3 toAim = glm::normalize(glm::vec3(0, 1, 0) - cam.position());
    EXPECT_NEAR(glm::dot(cam.forward(), toAim), 1, 1e-4f);
    // Turning the target turns the rig: facing +x, the camera sits on -x.
    target->transform().SetEulerAngles({0, 90, 0});
    engine_.Step();
    EXPECT_NEAR(cam.position().x, -7, 1e-3f);
    // A hill behind the target pulls the camera in and keeps it above the ground.
    rig->groundHeight = [](float x, float) { return x < -3 ? 6.0f : 0.0f; };
    engine_.Step();
    // The hill is 6 high beyond x = -3 while the arm runs at height 3, so it cannot go on to -7.
    // The limit of -3.5 leaves half a metre of slack past the foot of the hill.
    EXPECT_GT(cam.position().x, -3.5f);
    EXPECT_GE(cam.position().y, rig->groundHeight(cam.position().x, 0) + rig->groundClearance - 1e-4f);
    // A shoulder lower than the clearance on flat ground keeps the whole arm, lifted to the clearance.
    rig->groundHeight = [](float, float) { return 0.0f; };
    rig->shoulderHeight = 0.3f;
    rig->cameraDistance = 2;
    engine_.Step();
    EXPECT_NEAR(cam.position().x, -2, 1e-3f);
    // The shoulder height of 0.3 would put the camera below the clearance. It is raised, but the
    // distance of 2 is not shortened as it was for the hill.
    EXPECT_NEAR(cam.position().y, rig->groundClearance, 1e-4f);
    GameObject::Destroy(target);
    // The rig still has its target set to the destroyed object here, so these frames run it in
    // just that state.
    engine_.Step(2);  // a gone target leaves the camera where it was
}

// A ceiling over the ground (here the highest point of each 4 m square of rolling hills) spares most
// ground lookups and never moves the camera: every placement is the same to the bit.
TEST_F(RenderComponents, FollowRigWithAGroundCeilingAsksLessAndPlacesTheSame) {
    auto height = [](float x, float z) {
        return 2.0f * std::sin(x * 0.7f) * std::cos(z * 0.4f) + 0.5f * std::sin(z * 2.3f);
    };
    // Both rigs count their ground lookups in this one variable, so it is set to zero before each
    // placement.
    int asked = 0;
    auto hills = [&](float x, float z) {
        ++asked;
        return height(x, z);
    };
    // It calls height and not hills, so the work of building the ceiling is not counted as ground
    // lookups.
    auto ceiling = [&](float x, float z) {
        // The highest of a 0.25 m grid over the point's 4 m square, and what the slope (under 1.4 across,
        // 2 along) can add between grid points.
        const float x0 = 4 * std::floor(x / 4), z0 = 4 * std::floor(z / 4);
        float top = -1e9f;
        for (int i = 0; i <= 16; ++i)
            for (int j = 0; j <= 16; ++j) top = std::max(top, height(x0 + 0.25f * i, z0 + 0.25f * j));
        // No point is more than 0.125 from a grid point along either axis, so the ground can rise
        // at most 0.125 * 1.4 + 0.125 * 2 = 0.425 above the sampled top. The margin of 0.45 covers
        // that; a ceiling below the real ground could make the rig skip a lookup it needs.
        return top + 0.45f;
    };
    // These rigs belong to no game object and have no target; Place takes the position and
    // rotation directly, so no engine step is involved.
    FollowRig plain, bounded;
    for (FollowRig* rig : {&plain, &bounded}) {
        rig->cameraDistance = 9;
        rig->shoulderHeight = 1.2f;
        rig->groundClearance = 0.6f;
        rig->groundHeight = hills;
    }
    bounded.groundCeiling = ceiling;
    int plainAsks = 0, boundedAsks = 0, cut = 0;
    for (int i = 0; i < 400; ++i) {
        // This line asks for the ground too, which is why the counter is cleared after it and not
        // at the top of the loop.
        const glm::vec3 at(0.37f * float(i), hills(0.37f * float(i), 0.11f * float(i)), 0.11f * float(i));
        // The yaw grows by 7 degrees a step, several full turns in all, while the pitch sweeps
        // from -20 to 29 degrees, so arms point both into the hills and clear of them.
        const glm::quat turn = glm::angleAxis(glm::radians(7.0f * float(i)), glm::vec3(0, 1, 0)) *
                               glm::angleAxis(glm::radians(float(i % 50) - 20.0f), glm::vec3(1, 0, 0));
        asked = 0;
        const FollowRig::Placement a = plain.Place(at, turn);
        plainAsks += asked;
        asked = 0;
        const FollowRig::Placement b = bounded.Place(at, turn);
        boundedAsks += asked;
        ASSERT_EQ(a.position, b.position) << "placement " << i;
        ASSERT_EQ(a.rotation, b.rotation) << "placement " << i;
        // An uncut arm is 9 long from the shoulder, 1.2 above the point; an end nearer than 8.9
        // counts as cut.
        cut += glm::distance(a.position, at + glm::vec3(0, 1.2f, 0)) < 8.9f;
    }
    // Without enough cut arms the equal placements would say little, since a rig that ignored the
    // ground would pass as well.
    EXPECT_GT(cut, 20) << "some arms were cut by the hills";
    EXPECT_LT(boundedAsks, plainAsks * 3 / 4);
}

}  // namespace
