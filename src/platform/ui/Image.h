#pragma once
// A picture (or a plain colour) in a rectangle, optionally sliced or partly filled.
//
// Fill: fillAmount 0..1 of the rectangle is drawn. Horizontal fills from the left (origin 0) or the
// right (1); vertical from the bottom (0) or the top (1); radial360 sweeps around the centre starting
// at the bottom (0), right (1), top (2) or left (3), clockwise unless fillClockwise is false.
// Sliced: the picture's border stays unscaled and its middle stretches.
#include "platform/ui/Graphic.h"
#include "platform/ui/Picture.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
  public:
    PicturePtr sprite;  // null: a plain rectangle of `color`
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // Sizes the rectangle to the picture's pixel size.
    void SetNativeSize();
    void Draw(const UIDrawContext& ctx) override;
    Picture* ShownPicture() const override { return sprite.get(); }

  private:
    void DrawFilled(const UIDrawContext& ctx, const Affine2D& toCanvas, UIRect r, TextureId tex, glm::vec4 c);
    void DrawSliced(const UIDrawContext& ctx, const Affine2D& toCanvas, UIRect r, TextureId tex, glm::vec4 c);
};

}  // namespace engine
