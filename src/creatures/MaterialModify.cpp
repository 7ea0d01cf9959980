/*
 * Looks up a mode's row in a table and writes the whole row to the material, so nothing of the
 * previous mode's settings is left behind.
 */
#include "creatures/MaterialModify.h"

#include "platform/render/Material.h"

namespace {
// The rows are indexed by the mode number, so their order must match RenderingMode.
struct ModeSettings {
    int src, dst, zWrite;
    bool alphaTest, alphaBlend, premultiply;
    int queue;
};
// Blend factor codes: 0 zero, 1 one, 5 source alpha, 10 one minus source alpha.
constexpr ModeSettings kModes[4] = {
    {1, 0, 1, false, false, false, 2000},  // opaque
    {1, 0, 1, true, false, false, 2450},   // cut-out
    {5, 10, 0, false, true, false, 3000},  // fade
    {1, 10, 0, false, false, true, 3000},  // transparent
};

void Keyword(engine::Material& m, const char* name, bool on) {
    if (on)
        m.EnableKeyword(name);
    else
        m.DisableKeyword(name);
}
}  // namespace

void MaterialModify::SetMaterialRenderingMode(engine::Material* material, int mode) {
    if (!material) return;
    material->SetInt("_Mode", mode);
    if (mode < 0 || mode > 3) return;
    const ModeSettings& s = kModes[mode];
    material->SetInt("_SrcBlend", s.src);
    material->SetInt("_DstBlend", s.dst);
    material->SetInt("_ZWrite", s.zWrite);
    // All three keywords are written each time: going from cut-out to fade turns the alpha test
    // off as well as blending on.
    Keyword(*material, "_ALPHATEST_ON", s.alphaTest);
    Keyword(*material, "_ALPHABLEND_ON", s.alphaBlend);
    Keyword(*material, "_ALPHAPREMULTIPLY_ON", s.premultiply);
    material->SetRenderQueue(s.queue);
}
