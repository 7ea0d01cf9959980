#pragma once
// Switches a material between the four rendering modes: opaque, cut-out (alpha test), fade (alpha
// blended, colour faded with opacity) and transparent (premultiplied). It writes the int "_Mode",
// the blend factors "_SrcBlend" / "_DstBlend", "_ZWrite", the three alpha keywords and the render
// queue, which the renderer honours (see engine::Material).
#include <memory>

namespace engine {
class Material;
}

class MaterialModify {
  public:
    enum class RenderingMode : int {
        Opaque = 0,
        Cutout = 1,
        Fade = 2,
        Transparent = 3,
    };

    MaterialModify() = delete;
    // A mode outside the four sets only "_Mode". A null material is skipped.
    static void SetMaterialRenderingMode(engine::Material* material, int mode);
    static void SetMaterialRenderingMode(engine::Material* material, RenderingMode mode) {
        SetMaterialRenderingMode(material, static_cast<int>(mode));
    }
};
