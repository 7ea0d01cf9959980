#pragma once
// Something drawn in a rectangle: the base of Image and Text. The UI system draws graphics in
// hierarchy order (parents before children, siblings in order) and sends pointers to the topmost
// raycast target under them.
#include <glm/glm.hpp>

#include "platform/object/Component.h"
#include "platform/render/Canvas2D.h"
#include "platform/ui/Affine2D.h"
#include "platform/ui/RectTransform.h"

namespace engine {

class Picture;

class UICanvas;

struct UIDrawContext {
    Canvas2D* canvas = nullptr;
    float screenHeight = 0;  // to turn UI screen space (y up) into canvas pixels (y down)
    float alpha = 1;         // the product of the CanvasGroups above
    float canvasScale = 1;   // pixels per layout unit of the root canvas
};

class Graphic : public Component {
  public:
    glm::vec4 color{1, 1, 1, 1};
    bool raycastTarget = true;

    RectTransform& rectTransform() const;
    // The tint of a button's state (pressed, disabled); multiplies `color` when drawn.
    glm::vec4 stateTint{1, 1, 1, 1};

    virtual void Draw(const UIDrawContext& ctx) = 0;
    // The picture Draw() shows, if any (so a frame can have new pictures drawn all at once).
    virtual Picture* ShownPicture() const { return nullptr; }
    // True when a pointer at `screen` (UI screen space) is over this graphic.
    virtual bool Raycast(glm::vec2 screen) const;

    void Awake() override;

  protected:
    // The map from local space (y up) to canvas pixels (y down).
    Affine2D LocalToCanvas(const UIDrawContext& ctx) const;
    glm::vec4 DrawColor(const UIDrawContext& ctx) const;
};

}  // namespace engine
