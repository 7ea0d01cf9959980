#include "platform/render/Material.h"

namespace engine {

ShaderKind ShaderKindFromName(const std::string& name) {
    if (name == "Custom/InnerGloss") return ShaderKind::InnerGloss;
    if (name == "Unlit/Color" || name == "Unlit/VertexColor") return ShaderKind::Unlit;
    if (name == "Skybox/Procedural") return ShaderKind::Sky;
    return ShaderKind::Standard;
}

Material::Material(std::string shaderName) : shader_(std::move(shaderName)) {}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    copy->Changed();
    return copy;
}

void Material::SetShader(std::string name) {
    shader_ = std::move(name);
    Changed();
}

void Material::SetFloat(const std::string& name, float v) {
    floats_[name] = v;
    Changed();
}
float Material::GetFloat(const std::string& name, float fallback) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}
void Material::SetInt(const std::string& name, int v) {
    ints_[name] = v;
    Changed();
}
int Material::GetInt(const std::string& name, int fallback) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? fallback : it->second;
}
void Material::SetColor(const std::string& name, glm::vec4 v) {
    colors_[name] = v;
    Changed();
}
glm::vec4 Material::GetColor(const std::string& name, glm::vec4 fallback) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? fallback : it->second;
}
bool Material::HasProperty(const std::string& name) const {
    return floats_.count(name) || ints_.count(name) || colors_.count(name);
}

void Material::EnableKeyword(const std::string& k) {
    if (keywords_.insert(k).second) Changed();
}
void Material::DisableKeyword(const std::string& k) {
    if (keywords_.erase(k)) Changed();
}
bool Material::IsKeywordEnabled(const std::string& k) const { return keywords_.count(k) != 0; }

void Material::SetRenderQueue(int q) {
    renderQueue_ = q;
    Changed();
}

const RenderState& Material::state() const {
    if (stateRevision_ == revision_) return state_;
    RenderState s;
    s.shader = ShaderKindFromName(shader_);
    const int mode = GetInt("_Mode", 0);
    // What each mode implies when the blend properties are not set explicitly.
    switch (mode) {
        case 1:
            s.alphaTest = true;
            s.queue = 2450;
            break;
        case 2:
            s.srcBlend = 5;
            s.dstBlend = 10;
            s.zWrite = false;
            s.queue = 3000;
            break;
        case 3:
            s.srcBlend = 1;
            s.dstBlend = 10;
            s.zWrite = false;
            s.premultiply = true;
            s.queue = 3000;
            break;
        default:
            break;
    }
    auto src = ints_.find("_SrcBlend"), dst = ints_.find("_DstBlend"), zw = ints_.find("_ZWrite");
    if (src != ints_.end()) s.srcBlend = src->second;
    if (dst != ints_.end()) s.dstBlend = dst->second;
    if (zw != ints_.end()) s.zWrite = zw->second != 0;
    // Once the game manages the alpha keywords they are the truth; a bare "_Mode" works too.
    if (IsKeywordEnabled("_ALPHATEST_ON") || IsKeywordEnabled("_ALPHABLEND_ON") ||
        IsKeywordEnabled("_ALPHAPREMULTIPLY_ON")) {
        s.alphaTest = IsKeywordEnabled("_ALPHATEST_ON");
        s.premultiply = IsKeywordEnabled("_ALPHAPREMULTIPLY_ON");
    }
    s.cutoff = GetFloat("_Cutoff", 0.5f);
    s.blend = !(s.srcBlend == 1 && s.dstBlend == 0);
    if (renderQueue_ >= 0) s.queue = renderQueue_;
    s.sorted = s.queue > 2500;
    state_ = s;
    stateRevision_ = revision_;
    return state_;
}

}  // namespace engine
