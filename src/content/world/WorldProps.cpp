/*
 * Builds the world's set pieces from generated shapes and a few materials. The marker and the gate
 * each merge their fixed parts into one mesh the first time they are built and reuse it
 * afterwards, hanging it in the scene through Place. Moving parts are child objects driven by
 * endless tweens, so the parent stays where the caller puts it. A gate's swirl and beacon depend
 * on the arena's colour and are made afresh for each gate.
 */
#include "content/world/WorldProps.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "platform/tween/Tween.h"

namespace worldprops {
namespace {
namespace shapes = engine::MeshShapes;

// The part is scaled first, then turned, then moved, so the offset itself is neither scaled nor
// turned.
glm::mat4 At(glm::vec3 p, float yaw = 0, glm::vec3 s = glm::vec3(1)) {
    glm::mat4 m = glm::translate(glm::mat4(1), p);
    m = glm::rotate(m, glm::radians(yaw), glm::vec3(0, 1, 0));
    return glm::scale(m, s);
}

// A flat disc in the xy plane facing +z and -z (two faces), with a spiral of colour.
std::shared_ptr<engine::Mesh> SwirlDisc(float radius, glm::vec4 inner, glm::vec4 outer) {
    auto mesh = std::make_shared<engine::Mesh>();
    // Each face has 7 rows of 37 points, 259 in all. The last point of a row repeats the first
    // after a full turn, which closes the circle, and row 0 folds into the centre.
    constexpr int kRings = 6, kSegments = 36;
    for (int side = 0; side < 2; ++side) {
        // Taken before the face adds its points, so the second face's triangles start from point
        // 259 and not from 0.
        const auto base = std::uint32_t(mesh->positions.size());
        const float normalZ = side == 0 ? 1.0f : -1.0f;
        for (int r = 0; r <= kRings; ++r)
            for (int s = 0; s <= kSegments; ++s) {
                const float t = float(r) / kRings;
                // The angle grows with t, so the rim is twisted 2.5 radians ahead of the centre.
                const float a = float(s) / kSegments * 6.2831853f + t * 2.5f;
                // The height is stretched by 1.35: with the gate's radius of 3.4 the disc reaches
                // 3.4 sideways and about 4.6 up and down. The two faces lie 0.04 apart so they
                // don't compete for the same depth.
                mesh->positions.push_back(
                    {std::cos(a) * radius * t, std::sin(a) * radius * t * 1.35f, 0.02f * normalZ});
                mesh->normals.push_back({0, 0, normalZ});
                // Gives three arms, as the sine runs three times round the circle. The factor has
                // to be a whole number, or the bands would not meet where the row closes.
                const float band = 0.5f + 0.5f * std::sin(a * 3.0f - t * 9.0f);
                glm::vec4 c = glm::mix(inner, outer, t);
                // White is mixed in by at most 0.35 near the centre and fades to nothing at the
                // rim; alpha stays as it was.
                c = glm::mix(c, glm::vec4(1, 1, 1, c.a), band * 0.35f * (1 - t));
                mesh->colors.push_back(c);
            }
        for (int r = 0; r < kRings; ++r)
            for (int s = 0; s < kSegments; ++s) {
                // The two are the same point on neighbouring rows, b being further out. On the
                // second face, row 1 starts with a = 259 + 37 = 296 and b = 333.
                const std::uint32_t a = base + r * (kSegments + 1) + s, b = a + kSegments + 1;
                // The second face lists its corners the other way round, so its triangles turn
                // towards -z as its normals do.
                if (side == 0)
                    mesh->indices.insert(mesh->indices.end(), {a, a + 1, b + 1, a, b + 1, b});
                else
                    mesh->indices.insert(mesh->indices.end(), {a, b + 1, a + 1, a, b, b + 1});
            }
    }
    return mesh;
}
}  // namespace

// Made on first use and then shared by every caller, so a colour set on it would show on
// everything drawn with it.
const std::shared_ptr<engine::Material>& Lit() {
    static const auto material = std::make_shared<engine::Material>("Standard");
    return material;
}

const std::shared_ptr<engine::Material>& Glow() {
    static const auto material = std::make_shared<engine::Material>("Unlit/Color");
    return material;
}

// Makes a new material on each call, unlike Lit and Glow, so one caller's colour can't spill over
// to another's objects.
std::shared_ptr<engine::Material> Translucent(glm::vec4 color, bool unlit) {
    auto material = std::make_shared<engine::Material>(unlit ? "Unlit/Color" : "Standard");
    material->SetInt("_Mode", 3);
    material->SetColor(color);
    return material;
}

engine::GameObject* Place(const std::string& name, engine::GameObject* parent,
                          const std::shared_ptr<engine::Mesh>& mesh, glm::vec3 position, float yaw,
                          float scale, const std::shared_ptr<engine::Material>& material) {
    // A null parent makes a top-level object, and a null material falls back to Lit.
    engine::GameObject* go = engine::GameObject::Create(name, parent ? &parent->transform() : nullptr);
    go->transform().SetLocalPosition(position);
    if (yaw != 0) go->transform().SetLocalEulerAngles({0, yaw, 0});
    if (scale != 1) go->transform().SetLocalScale(glm::vec3(scale));
    go->AddComponent<engine::MeshFilter>(mesh);
    go->AddComponent<engine::MeshRenderer>(material ? material : Lit());
    return go;
}

engine::GameObject* BuildHudTip(engine::GameObject* parent, glm::vec3 localPosition) {
    // Two four-sided cones joined at their bases, one 2.6 long and one 1.2 long pointing the
    // opposite way.
    static const auto gem = [] {
        auto mesh = shapes::Cylinder(1.4f, 0.0f, 2.6f, 4, {1.0f, 0.84f, 0.22f, 1});
        mesh->Append(*shapes::Cylinder(1.4f, 0.0f, 1.2f, 4, {1.0f, 0.94f, 0.55f, 1}),
                     glm::rotate(glm::mat4(1), glm::radians(180.0f), glm::vec3(1, 0, 0)));
        return mesh;
    }();
    engine::GameObject* tip = engine::GameObject::Create("HudTip", &parent->transform());
    tip->transform().SetLocalPosition(localPosition);
    engine::GameObject* spin = Place("Gem", tip, gem, {0, 0, 0}, 0, 1, Glow());
    // Turns the gem over, so that its long point hangs down.
    spin->transform().SetLocalEulerAngles({180, 0, 0});
    // One turn takes 4 seconds, and as 0 and 360 are the same angle the restart doesn't show.
    // Every step writes all three angles, so the 180 must be repeated or the gem would flip back.
    // The callback holds a bare transform pointer, good only while the object lives; the Ref names
    // that object to the tween.
    engine::DOValue(
        0, 360, 4,
        [t = &spin->transform()](float a) {
            t->SetLocalEulerAngles({180, a, 0});
        },
        engine::Ref<engine::Object>(spin))
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1);
    // Bobs the gem inside the tip, 1.2 up and back in 2.2 seconds, leaving the tip's own position
    // alone.
    engine::DOLocalMove(spin->transform(), {0, 1.2f, 0}, 1.1f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
    tip->SetActive(false);
    return tip;
}

glm::vec4 ArenaColor(int sceneId) {
    static const glm::vec4 colors[] = {{1.0f, 0.74f, 0.25f, 1},
                                       {0.35f, 0.95f, 0.45f, 1},
                                       {1.0f, 0.32f, 0.16f, 1},
                                       {0.25f, 0.62f, 1.0f, 1},
                                       {1.0f, 0.50f, 0.86f, 1}};
    // Numbers outside 0 to 4 get a pale violet instead of reading past the table.
    return sceneId >= 0 && sceneId < 5 ? colors[sceneId] : glm::vec4(0.8f, 0.6f, 1.0f, 1);
}

engine::GameObject* BuildPortalGate(const std::string& name, engine::GameObject* parent, glm::vec4 color) {
    // The stonework is the same for every gate; only the swirl and the beacon take the arena's colour.
    static const auto frame = [] {
        const glm::vec4 stone{0.52f, 0.48f, 0.46f, 1}, dark{0.30f, 0.27f, 0.27f, 1},
            red{0.62f, 0.14f, 0.10f, 1}, gold{0.95f, 0.76f, 0.32f, 1}, roof{0.16f, 0.20f, 0.26f, 1};
        auto m = std::make_shared<engine::Mesh>();
        // Each side is stacked upwards: a base from 0 to 1, the shaft from 1 to 10.5, then a gold
        // cap from 10.05 to 10.55 that overlaps the shaft's top.
        for (float x : {-4.2f, 4.2f}) {
            m->Append(*shapes::Box({2.2f, 1.0f, 2.2f}, dark), At({x, 0.5f, 0}));
            m->Append(*shapes::Cylinder(0.75f, 0.65f, 9.5f, 8, red), At({x, 1.0f, 0}));
            m->Append(*shapes::Box({1.8f, 0.5f, 1.8f}, gold), At({x, 10.3f, 0}));
            m->Append(*shapes::Sphere(0.55f, 8, 6, gold), At({x, 11.2f, 0}));
        }
        m->Append(*shapes::Box({11.5f, 0.8f, 1.4f}, red), At({0, 9.6f, 0}));
        m->Append(*shapes::Box({13.5f, 0.6f, 2.6f}, roof), At({0, 10.8f, 0}));
        m->Append(*shapes::Box({10.0f, 0.5f, 2.0f}, roof), At({0, 11.4f, 0}));
        m->Append(*shapes::Box({3.0f, 1.6f, 0.3f}, gold), At({0, 8.6f, 0.6f}));
        m->Append(*shapes::Box({9.0f, 0.35f, 3.4f}, stone), At({0, 0.17f, 0}));
        for (float x : {-6.5f, 6.5f})
            m->Append(*shapes::Cylinder(0.5f, 0.0f, 1.0f, 4, roof), At({x, 11.0f, 0}));
        return m;
    }();
    engine::GameObject* gate = engine::GameObject::Create(name, parent ? &parent->transform() : nullptr);
    Place("Frame", gate, frame, {0, 0, 0});
    // Bright at the heart, the arena's full colour at the rim: it must read as light, not as stone.
    const glm::vec4 heart(glm::mix(glm::vec3(color), glm::vec3(1), 0.55f), 0.95f);
    const glm::vec4 rim(glm::vec3(color), 0.9f);
    // Centred at 4.9, the upright disc spans about 0.3 to 9.5, from the stone slab up to the red
    // beam.
    engine::GameObject* swirl = Place("Swirl", gate, SwirlDisc(3.4f, heart, rim), {0, 4.9f, 0}, 0, 1,
                                      Translucent(glm::vec4(1, 1, 1, 0.85f), true));
    engine::DOValue(
        0, -360, 6,
        [t = &swirl->transform()](float a) {
            t->SetLocalEulerAngles({0, 0, a});
        },
        engine::Ref<engine::Object>(swirl))
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1);
    // A beacon of light over the roof, so the gate is found from across the region.
    Place("Beacon", gate, shapes::Cylinder(1.2f, 0.3f, 40.0f, 10, glm::vec4(glm::vec3(color), 0.6f)),
          {0, 11.8f, 0}, 0, 1, Translucent(glm::vec4(glm::vec3(color), 0.6f), true));
    // Sits on the gate itself, so switching the gate off takes the trigger with it. The box
    // reaches 3.5 to each side, from 0.5 to 8.5 in height and 1.5 in front and behind.
    // BuildWorldScene puts a returning beast 9 m out, clear of it.
    auto* trigger = gate->AddComponent<engine::BoxCollider>();
    trigger->SetSize({7.0f, 8.0f, 3.0f});
    trigger->SetCenter({0, 4.5f, 0});
    trigger->SetTrigger(true);
    return gate;
}

}  // namespace worldprops
