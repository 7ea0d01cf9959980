/*
 * Stores shader name, properties and keywords, and resolves them into a RenderState on demand.
 * Changes raise the revision, and state() rebuilds its cached result only when that revision has
 * moved. The rebuild goes from weak to strong: the mode's defaults, then explicit blend and depth
 * ints, then alpha keywords, then the render queue.
 */
#include "platform/render/Material.h"

namespace engine {

// Matching is exact and case-sensitive.
ShaderKind ShaderKindFromName(const std::string& name) {
    if (name == "Custom/InnerGloss") return ShaderKind::InnerGloss;
    if (name == "Unlit/Color" || name == "Unlit/VertexColor") return ShaderKind::Unlit;
    if (name == "Skybox/Procedural") return ShaderKind::Sky;
    return ShaderKind::Standard;
}

Material::Material(std::string shaderName) : _shader(std::move(shaderName)) {}

// The copy also takes over the cached state and the revision; Changed() puts it one revision past
// its source, so it resolves its own state.
std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    copy->Changed();
    return copy;
}

void Material::SetShader(std::string name) {
    _shader = std::move(name);
    Changed();
}

void Material::SetFloat(const std::string& name, float v) {
    _floats[name] = v;
    Changed();
}
// Floats, ints and colours live in separate maps, so a value stored with SetInt() is not found
// here and the fallback comes back.
float Material::GetFloat(const std::string& name, float fallback) const {
    auto it = _floats.find(name);
    return it == _floats.end() ? fallback : it->second;
}
void Material::SetInt(const std::string& name, int v) {
    _ints[name] = v;
    Changed();
}
int Material::GetInt(const std::string& name, int fallback) const {
    auto it = _ints.find(name);
    return it == _ints.end() ? fallback : it->second;
}
void Material::SetColor(const std::string& name, glm::vec4 v) {
    _colors[name] = v;
    Changed();
}
glm::vec4 Material::GetColor(const std::string& name, glm::vec4 fallback) const {
    auto it = _colors.find(name);
    return it == _colors.end() ? fallback : it->second;
}
bool Material::HasProperty(const std::string& name) const {
    return _floats.count(name) || _ints.count(name) || _colors.count(name);
}

void Material::EnableKeyword(const std::string& k) {
    // Enabling a keyword that is already on leaves the revision alone, unlike the property
    // setters, which count even an equal value.
    if (_keywords.insert(k).second) Changed();
}
void Material::DisableKeyword(const std::string& k) {
    if (_keywords.erase(k)) Changed();
}
bool Material::IsKeywordEnabled(const std::string& k) const { return _keywords.count(k) != 0; }

void Material::SetRenderQueue(int q) {
    _renderQueue = q;
    Changed();
}

const RenderState& Material::state() const {
    // The cached revision starts at 0 and the material's at 1, so the first call resolves. The
    // returned reference is to the cache, which a later rebuild overwrites.
    if (_stateRevision == _revision) return _state;
    RenderState s;
    s.shader = ShaderKindFromName(_shader);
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
    auto src = _ints.find("_SrcBlend"), dst = _ints.find("_DstBlend"), zw = _ints.find("_ZWrite");
    if (src != _ints.end()) s.srcBlend = src->second;
    if (dst != _ints.end()) s.dstBlend = dst->second;
    if (zw != _ints.end()) s.zWrite = zw->second != 0;
    // Once the game manages the alpha keywords they are the truth; a bare "_Mode" works too.
    if (IsKeywordEnabled("_ALPHATEST_ON") || IsKeywordEnabled("_ALPHABLEND_ON") ||
        IsKeywordEnabled("_ALPHAPREMULTIPLY_ON")) {
        // One alpha keyword is enough to replace both flags: mode 1 with only "_ALPHABLEND_ON"
        // loses its alpha test but keeps queue 2450.
        s.alphaTest = IsKeywordEnabled("_ALPHATEST_ON");
        s.premultiply = IsKeywordEnabled("_ALPHAPREMULTIPLY_ON");
    }
    s.cutoff = GetFloat("_Cutoff", 0.5f);
    // Factors one and zero simply replace the destination, so blending is off. This has to follow
    // the overrides above.
    s.blend = !(s.srcBlend == 1 && s.dstBlend == 0);
    if (_renderQueue >= 0) s.queue = _renderQueue;
    // Judged on the final queue, so an explicit 3000 makes even an opaque material sorted, while
    // 2500 itself does not.
    s.sorted = s.queue > 2500;
    _state = s;
    _stateRevision = _revision;
    return _state;
}

}  // namespace engine
