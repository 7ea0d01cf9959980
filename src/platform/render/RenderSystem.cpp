/*
 * Gathers the enabled render components into one SceneView per frame and passes it to the
 * renderer. Render() advances texts, particles and screen effects, begins the renderer's frame,
 * then builds and draws the view; EndFrame() must follow to finish it. The static calls for texts,
 * shakes and effects reach the newest system through gCurrent, so game code needs no reference to
 * it.
 */
#include "platform/render/RenderSystem.h"

#include <unordered_map>

#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/ContactShadow.h"
#include "platform/render/DisplaySettings.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/Projector.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderSettings.h"
#include "platform/time/Time.h"

namespace engine {
namespace {
RenderSystem* gCurrent = nullptr;
}

// The XOR gives the particles a different seed from the texts, though both come from one number.
RenderSystem::RenderSystem(std::unique_ptr<Renderer> renderer, std::uint32_t seed)
    : _renderer(std::move(renderer)), _texts(seed), _particles(seed ^ 0x5bd1e995u) {
    // With a fallback renderer in place, the later calls need no null check.
    if (!_renderer) _renderer = Renderer::CreateNull();
    // The earlier system is remembered so the destructor can make it current again.
    _previous = gCurrent;
    gCurrent = this;
}

RenderSystem::~RenderSystem() {
    if (gCurrent == this) gCurrent = _previous;
}

RenderSystem* RenderSystem::Current() { return gCurrent; }

void RenderSystem::FloatText(glm::vec3 worldPosition, std::string text, const FloatingTextParams& params) {
    // Without a current system this does nothing, as do the two calls below.
    if (gCurrent) gCurrent->_texts.Show(worldPosition, std::move(text), params);
}

void RenderSystem::ScreenShake(float duration, float speed, float size) {
    if (gCurrent) gCurrent->_effects.Shake(duration, speed, size);
}

void RenderSystem::PlayEffect(const std::string& preset, glm::vec3 position, float scale) {
    if (gCurrent) gCurrent->_particles.Play(ParticleEffect::Preset(preset), position, scale);
}

void RenderSystem::BuildView(SceneView& view) {
    // The view is reused between frames, so last frame's entries must go first.
    view.items.clear();
    view.decals.clear();
    view.shadows.clear();
    Camera* cam = Camera::main();
    if (cam) view.camera = cam->View();
    if (Light* light = Light::main()) {
        view.light.direction = light->transform().forward();
        view.light.color = glm::vec3(light->color);
        view.light.intensity = light->intensity;
    }
    view.skybox = RenderSettings::skybox.get();
    view.fog = RenderSettings::fog;
    view.ambient = RenderSettings::ambientLight;
    view.particles = &_particles;
    view.texts = &_texts;
    view.time = Time::time();
    // Runs after the camera and settings are assigned, so those assignments cannot overwrite what
    // it changes.
    _effects.Apply(view);

    // Which objects carry an enabled outline; renderers look for one on themselves or a parent.
    std::unordered_map<const GameObject*, const Outline*> outlined;
    if (OutlineEffect::OutlinesShown())
        for (const Outline* o : RenderRegistry<Outline>::All()) outlined[o->gameObject()] = o;
    // The walk starts at the object itself, so the nearest outline wins over one further up.
    auto outlineOf = [&](const Transform& t) -> const Outline* {
        if (outlined.empty()) return nullptr;
        for (const Transform* p = &t; p; p = p->parent()) {
            auto it = outlined.find(&p->gameObject());
            if (it != outlined.end()) return it->second;
        }
        return nullptr;
    };
    auto add = [&](const Mesh* mesh, const Material* mat, const glm::mat4& m, const Outline* o) {
        DrawItem item;
        item.mesh = mesh;
        item.material = mat;
        item.model = m;
        if (o) {
            item.outlineWidth = o->width;
            item.outlineColor = o->color;
        }
        view.items.push_back(item);
    };
    for (MeshRenderer* r : RenderRegistry<MeshRenderer>::All()) {
        const MeshFilter* f = r->GetComponent<MeshFilter>();
        if (!f || !f->mesh) continue;
        add(f->mesh.get(), r->sharedMaterial().get(), r->transform().localToWorldMatrix(),
            outlineOf(r->transform()));
    }
    for (ModelRenderer* r : RenderRegistry<ModelRenderer>::All()) {
        // The pose must be written before the matrices are computed from it.
        r->ApplyPose();
        Model& model = r->model();
        // This buffer is refilled for each model, so its matrices are copied into draw items
        // before the next one.
        model.ComputeMatrices(r->transform().localToWorldMatrix(), _partMatrices);
        const Outline* o = outlineOf(r->transform());
        for (std::size_t i = 0; i < model.parts.size(); ++i) {
            const ModelPart& part = model.parts[i];
            // Hiding a part skips only its own mesh. Its matrix is still computed, so its children
            // stay in place and are drawn if they are visible themselves.
            if (!part.visible || !part.mesh) continue;
            // A material index outside the list gives a null material, not an invalid read.
            const Material* mat = part.material >= 0 && part.material < int(model.materials.size())
                                      ? model.materials[part.material].get()
                                      : nullptr;
            add(part.mesh.get(), mat, _partMatrices[i], o);
        }
    }
    for (ContactShadow* s : RenderRegistry<ContactShadow>::All()) {
        const ContactShadow::Placement p = s->Place();
        // Shadows too faint to notice, or without any size, are left out.
        if (p.opacity > 0.003f && p.radius > 0)
            view.shadows.push_back({p.position, p.normal, p.radius, p.opacity});
    }
    for (Projector* p : RenderRegistry<Projector>::All()) {
        GroundDecal d;
        d.position = p->transform().position();
        d.orthographicSize = p->orthographicSize;
        d.depth = p->depth;
        // Without a material the decal keeps GroundDecal's default colour.
        if (p->material) d.color = p->material->color();
        view.decals.push_back(d);
    }
}

void RenderSystem::Render() {
    _texts.Update(Time::deltaTime());
    // Affects only effects started from now on; a running trail keeps the rate it got in Play().
    _particles.SetReduced(!DisplaySettings::HighEffects());
    _particles.Update(Time::deltaTime());
    // Shakes and blurs run through a hit-stop (real time) but hold still while the game is paused.
    _effects.Update(Time::paused() ? 0.0f : Time::unscaledDeltaTime());
    _renderer->BeginFrame();
    // WarmUp() sets the counter to 1, so the first frame only counts down. Steps start on the
    // second and go on, one per frame, until WarmUpStep() returns false.
    if (_warming && _warmingFrom > 0)
        --_warmingFrom;
    else if (_warming)
        _warming = _renderer->WarmUpStep();
    if (!Camera::main()) return;  // nothing to look through: the frame shows only the UI
    if (!_drawing) {
        // Models are still posed while drawing is off, so code that reads their parts sees the
        // current pose.
        for (ModelRenderer* r : RenderRegistry<ModelRenderer>::All()) r->ApplyPose();
        return;
    }
    BuildView(_view);
    _renderer->DrawScene(_view);
}

// Reports true when no system exists.
bool RenderSystem::Drawing() { return !gCurrent || gCurrent->_drawing; }

void RenderSystem::WarmUp() {
    if (RenderSystem* rs = Current()) {
        rs->_warming = true;
        // Calling WarmUp() again during a warm-up puts the one-frame wait back.
        rs->_warmingFrom = 1;
    }
}

// Separate from Render() so that UI quads can still be added to the canvas in between.
void RenderSystem::EndFrame() { _renderer->EndFrame(); }

}  // namespace engine
