#pragma once
// Small helpers the scene builders lay their interfaces out with. Positions and sizes are layout
// units of the 1920x1080 reference canvas; `anchor` is a fraction of the parent's rectangle and the
// position is the pivot's offset from it (the pivot is the rectangle's centre unless given).
#include <glm/glm.hpp>
#include <string>

#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Text.h"

namespace engine {
class Button;
}

namespace uibuild {

// An empty rectangle.
engine::GameObject* Node(const std::string& name, engine::GameObject* parent, glm::vec2 anchor,
                         glm::vec2 position, glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f});
// A rectangle filling its parent.
engine::GameObject* FullNode(const std::string& name, engine::GameObject* parent);
// A picture (or a plain colour when `picture` is null). Pictures do not catch pointers.
engine::Image* Picture(const std::string& name, engine::GameObject* parent, engine::PicturePtr picture,
                       glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 color = glm::vec4(1));
// A label; `shadow` draws a dark copy under it, offset down-right by a sixteenth of the size, that
// follows the label's text and visibility from then on (LabelShadow).
engine::Text* Label(const std::string& name, engine::GameObject* parent, const std::string& text,
                    float fontSize, glm::vec4 color, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, bool shadow = true);
// The shadow copy of a label made by Label (null without one); keep its text in step.
engine::Text* ShadowOf(engine::Text* label);
// Sets a label's text and its shadow's.
void SetText(engine::Text* label, const std::string& text);
// A picture (or plain colour) stretched over the whole of its parent, catching the pointer: the
// backdrop of a full-screen panel, covering the screen at any aspect ratio.
engine::GameObject* Backdrop(const std::string& name, engine::GameObject* parent, engine::PicturePtr picture,
                             glm::vec4 color = glm::vec4(1));

// A button with a picture and a centred caption.
engine::Button* Button(const std::string& name, engine::GameObject* parent, engine::PicturePtr picture,
                       const std::string& caption, float fontSize, glm::vec2 anchor, glm::vec2 position,
                       glm::vec2 size, glm::vec4 captionColor = glm::vec4(1));

glm::vec4 Hex(unsigned rgb, float alpha = 1.0f);

// The shared palette of the panels, and the centre anchor. Use these before adding a colour of a screen.
inline const glm::vec2 kMid{0.5f, 0.5f};
inline const glm::vec4 kGoldText = Hex(0xffe08a);  // titles, highlighted numbers
inline const glm::vec4 kCream = Hex(0xfff4dc);     // body text on dark panels
inline const glm::vec4 kInk = Hex(0x3a1a08);       // captions on gold buttons

}  // namespace uibuild
