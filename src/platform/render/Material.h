#pragma once
// A material: a shader chosen by name plus named float, int and colour properties and keywords.
//
// Shaders the renderer knows: "Standard" (lit, vertex colours times the colour; the default and the
// fallback for unknown names), "Unlit/Color" (no lighting), "Custom/InnerGloss" (Standard plus a
// bright rim whose strength is the float "_FresnelBright" and colour "_RimColor", white by default),
// "Skybox/Procedural" (only as RenderSettings::skybox; see SkyMaterial.h).
//
// Rendering modes: the int "_Mode" (0 opaque, 1 cutout, 2 fade, 3 transparent) picks the blend
// factors, depth writing and render queue. The ints "_SrcBlend", "_DstBlend" (blend factor codes:
// 0 zero, 1 one, 2 dst colour, 3 src colour, 4 one minus dst colour, 5 src alpha, 6 one minus src
// colour, 7 dst alpha, 8 one minus dst alpha, 10 one minus src alpha) and "_ZWrite", the keywords
// "_ALPHATEST_ON" (discard below the float "_Cutoff", default 0.5) and "_ALPHAPREMULTIPLY_ON", and
// renderQueue override what "_Mode" implies when they are set. Queues above 2500 are drawn after the
// opaque ones, farthest first.
//
// Sharing: renderers hold std::shared_ptr<Material>. Several renderers may share one material (a
// change shows on all of them); Clone() makes a private copy (a renderer's own "instance").
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace engine {

enum class ShaderKind : std::uint8_t { Standard, Unlit, InnerGloss, Sky };

// Everything the renderer needs from a material, resolved once per change.
struct RenderState {
    ShaderKind shader = ShaderKind::Standard;
    bool blend = false;
    int srcBlend = 1, dstBlend = 0;  // factor codes as above
    bool zWrite = true;
    bool alphaTest = false;
    bool premultiply = false;
    float cutoff = 0.5f;
    int queue = 2000;
    bool sorted = false;  // drawn back to front after the opaque queues
};

class Material {
  public:
    explicit Material(std::string shaderName = "Standard");
    std::shared_ptr<Material> Clone() const;

    const std::string& shader() const { return _shader; }
    void SetShader(std::string name);

    // "_Color"; white when unset.
    glm::vec4 color() const { return GetColor("_Color", glm::vec4(1)); }
    void SetColor(glm::vec4 c) { SetColor("_Color", c); }

    void SetFloat(const std::string& name, float v);
    float GetFloat(const std::string& name, float fallback = 0) const;
    void SetInt(const std::string& name, int v);
    int GetInt(const std::string& name, int fallback = 0) const;
    void SetColor(const std::string& name, glm::vec4 v);
    glm::vec4 GetColor(const std::string& name, glm::vec4 fallback = glm::vec4(0)) const;
    bool HasProperty(const std::string& name) const;

    void EnableKeyword(const std::string& k);
    void DisableKeyword(const std::string& k);
    bool IsKeywordEnabled(const std::string& k) const;

    // -1 means "from the shader and mode" (2000 opaque, 2450 cutout, 3000 fade and transparent).
    int renderQueue() const { return _renderQueue; }
    void SetRenderQueue(int q);

    // Counts every change; the renderer uses it to refresh what it derived from the material.
    std::uint32_t revision() const { return _revision; }
    const RenderState& state() const;

  private:
    void Changed() { ++_revision; }
    std::string _shader;
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, int, std::less<>> _ints;
    std::map<std::string, glm::vec4, std::less<>> _colors;
    std::set<std::string, std::less<>> _keywords;
    int _renderQueue = -1;
    std::uint32_t _revision = 1;
    mutable std::uint32_t _stateRevision = 0;
    mutable RenderState _state;
};

ShaderKind ShaderKindFromName(const std::string& name);

}  // namespace engine
