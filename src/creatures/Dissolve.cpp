/*
 * Drives a creature's fades by tweening the colours of its collected materials. GetMeterials must
 * run first, since the fades loop over that list and do nothing while it is empty. Each fade
 * switches its materials to Fade mode so that alpha shows, and the fade-in and the hit flash
 * return them to oriMode on completion. _tweens runs parallel to materials, so a new effect can
 * stop the old one at the same index.
 */
#include "creatures/Dissolve.h"

#include <algorithm>
#include <string>

#include "creatures/EnemyAi.h"
#include "platform/object/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/ModelRenderer.h"

const std::vector<std::string_view>& Dissolve::CutoutNames() {
    static const std::vector<std::string_view> names = {"青龙", "麒麟", "蛊雕", "当康", "盘瓠", "精卫"};
    return names;
}

bool Dissolve::IsCutoutName(std::string_view objectName) {
    constexpr std::string_view suffix = "(Clone)";
    // A name that is only the suffix has no base to look up. One suffix is removed: "麒麟(Clone)"
    // matches, "麒麟(Clone)(Clone)" does not.
    if (objectName.size() <= suffix.size() || !objectName.ends_with(suffix)) return false;
    const std::string_view base = objectName.substr(0, objectName.size() - suffix.size());
    const auto& names = CutoutNames();
    return std::find(names.begin(), names.end(), base) != names.end();
}

void Dissolve::Start() {
    enemyAi = GetComponent<EnemyAi>();
    // A copy is named "(Clone)" once its template has built it, after the creation step.
    oriMode = IsCutoutName(gameObject()->name()) ? MaterialModify::RenderingMode::Cutout
                                                 : MaterialModify::RenderingMode::Opaque;
}

void Dissolve::GetMeterials() {
    // Materials shared by several renderers are listed once, so a material is not driven by two
    // tweens of the same effect.
    materials.clear();
    for (engine::ModelRenderer* r : gameObject()->GetComponentsInChildren<engine::ModelRenderer>(true))
        for (const auto& m : r->model().materials)
            if (m && std::find(materials.begin(), materials.end(), m) == materials.end())
                materials.push_back(m);
    _tweens.assign(materials.size(), engine::Tween());
    oriMode = IsCutoutName(gameObject()->name()) ? MaterialModify::RenderingMode::Cutout
                                                 : MaterialModify::RenderingMode::Opaque;
    // The alpha test only cuts what is transparent; the creatures' colours are opaque, so cut-out
    // materials look whole unless a fade is under way.
    ResurmMaterials();
}

// Stops the tween stored at this index before replacing it; otherwise both would go on writing the
// same material's colour.
void Dissolve::Retween(std::size_t index, engine::Tween tween) {
    if (index >= _tweens.size()) _tweens.resize(materials.size());
    if (_tweens[index].valid()) _tweens[index].Kill();
    _tweens[index] = std::move(tween);
}

void Dissolve::FadeOut() {
    for (std::size_t i = 0; i < materials.size(); ++i) {
        engine::Material* m = materials[i].get();
        // The running tween has to stop before alpha is set, or its next step would overwrite the
        // 0.
        if (i < _tweens.size() && _tweens[i].valid()) _tweens[i].Kill();
        glm::vec4 c = m->color();
        c.a = 0;
        m->SetColor(c);
        MaterialModify::SetMaterialRenderingMode(m, MaterialModify::RenderingMode::Fade);
    }
}

void Dissolve::FadeIn() {
    // Puts every material at alpha 0 in Fade mode first, so the tween read from the current colour
    // climbs from invisible and keeps red, green and blue.
    FadeOut();
    engine::Ref<Dissolve> self(this);
    for (std::size_t i = 0; i < materials.size(); ++i) {
        // The getter and setter capture the shared pointer, which keeps the material alive for the
        // tween even if the list is collected again.
        std::shared_ptr<engine::Material> m = materials[i];
        glm::vec4 to = m->color();
        to.a = 1;
        Retween(i, engine::DOColor([m] { return m->color(); }, [m](glm::vec4 c) { m->SetColor(c); }, to, 3.0f,
                                   self)
                       .OnComplete([self] {
                           if (Dissolve* d = self.get()) d->ResurmMaterials();
                       }));
    }
}

// Fades from the present alpha to 0 in 0.45 s. With no materials neither callback runs, so a
// caller cannot count on completion for an empty list.
void Dissolve::DoFade(std::function<void()> StartcallBack, std::function<void()> CompletecallBack) {
    engine::Ref<Dissolve> self(this);
    for (std::size_t i = 0; i < materials.size(); ++i) {
        std::shared_ptr<engine::Material> m = materials[i];
        MaterialModify::SetMaterialRenderingMode(m.get(), MaterialModify::RenderingMode::Fade);
        glm::vec4 to = m->color();
        to.a = 0;
        engine::Tween t = engine::DOColor([m] { return m->color(); }, [m](glm::vec4 c) { m->SetColor(c); },
                                          to, 0.45f, self);
        if (StartcallBack) t.OnStart(StartcallBack);
        if (CompletecallBack) t.OnComplete(CompletecallBack);
        Retween(i, t);
    }
}

void Dissolve::HurtFade() {
    engine::Ref<Dissolve> self(this);
    for (std::size_t i = 0; i < materials.size(); ++i) {
        std::shared_ptr<engine::Material> m = materials[i];
        if (i < _tweens.size() && _tweens[i].valid()) _tweens[i].Kill();
        MaterialModify::SetMaterialRenderingMode(m.get(), MaterialModify::RenderingMode::Fade);
        // The flash starts at half-transparent green and ends at opaque white, whatever colour the
        // material had before.
        m->SetColor(glm::vec4(0, 1, 0, 0.5f));
        Retween(i, engine::DOColor([m] { return m->color(); }, [m](glm::vec4 c) { m->SetColor(c); },
                                   glm::vec4(1), 0.5f, self)
                       .OnComplete([self] {
                           if (Dissolve* d = self.get()) d->ResurmMaterials();
                       }));
    }
}

// Restores the rendering mode only and leaves colours alone. DoFade does not call it, so its
// materials stay in Fade mode at alpha 0.
void Dissolve::ResurmMaterials() {
    for (const auto& m : materials) MaterialModify::SetMaterialRenderingMode(m.get(), oriMode);
}
