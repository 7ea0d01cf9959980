/*
 * Turns names, anchors and sizes into interface objects. Node and FullNode create the rectangle,
 * and the other builders add an image, text or button to one of these. Labels may come as a pair
 * of sibling objects, the shadow carrying the label's name plus \"Shadow\"; ShadowOf and SetText
 * rely on that naming. Siblings created later lie on top, so the order of calls is the depth
 * order.
 */
#include "content/ui/UiBuild.h"

#include <algorithm>

#include "content/ui/LabelShadow.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"

using engine::GameObject;

namespace uibuild {

GameObject* Node(const std::string& name, GameObject* parent, glm::vec2 anchor, glm::vec2 position,
                 glm::vec2 size, glm::vec2 pivot) {
    // A null parent gives an object without a parent transform.
    GameObject* go = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    go->AddComponent<engine::RectTransform>()->Place(anchor, pivot, position, size);
    return go;
}

GameObject* FullNode(const std::string& name, GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    go->AddComponent<engine::RectTransform>()->Stretch();
    return go;
}

engine::Image* Picture(const std::string& name, GameObject* parent, engine::PicturePtr picture,
                       glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 color) {
    GameObject* go = Node(name, parent, anchor, position, size);
    auto* img = go->AddComponent<engine::Image>();
    img->sprite = std::move(picture);
    img->color = color;
    // Switched off so decoration does not take clicks meant for what lies behind; callers that
    // need a blocking picture turn it back on.
    img->raycastTarget = false;
    return img;
}

namespace {
engine::Text* MakeText(const std::string& name, GameObject* parent, const std::string& text, float fontSize,
                       glm::vec4 color, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                       engine::TextAnchor alignment) {
    GameObject* go = Node(name, parent, anchor, position, size);
    auto* t = go->AddComponent<engine::Text>();
    t->SetText(text);
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    return t;
}
}  // namespace

engine::Text* Label(const std::string& name, GameObject* parent, const std::string& text, float fontSize,
                    glm::vec4 color, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                    engine::TextAnchor alignment, bool shadow) {
    engine::Text* s = nullptr;
    if (shadow) {
        // The offset grows with the font but never drops below 2 units: size 56 gives 3.36, while
        // size 22 would give 1.32 and gets 2.
        const float d = std::max(2.0f, fontSize * 0.06f);
        // Created before the label so that it lies underneath. Colour tags are stripped, as they
        // would override the dark colour.
        s = MakeText(name + "Shadow", parent, engine::StripRichText(text), fontSize,
                     {0.05f, 0.02f, 0.03f, 0.75f}, anchor, position + glm::vec2(d, -d), size, alignment);
        // The tags are already gone, so whatever is left is drawn literally.
        s->richText = false;
    }
    engine::Text* label = MakeText(name, parent, text, fontSize, color, anchor, position, size, alignment);
    if (s) label->gameObject()->AddComponent<LabelShadow>()->shadow = s;
    return label;
}

// Searches the label's parent by name, so renaming or reparenting either of the two breaks the
// link. A null label, a label without parent or one built without shadow gives null.
engine::Text* ShadowOf(engine::Text* label) {
    if (!label) return nullptr;
    engine::Transform* parent = label->transform().parent();
    if (!parent) return nullptr;
    engine::Transform* s = parent->Find(label->gameObject()->name() + "Shadow");
    return s ? s->gameObject().GetComponent<engine::Text>() : nullptr;
}

// Updates both texts in the same call; a null label is ignored.
void SetText(engine::Text* label, const std::string& text) {
    if (!label) return;
    label->SetText(text);
    if (engine::Text* s = ShadowOf(label)) s->SetText(engine::StripRichText(text));
}

GameObject* Backdrop(const std::string& name, GameObject* parent, engine::PicturePtr picture,
                     glm::vec4 color) {
    GameObject* go = FullNode(name, parent);
    auto* img = go->AddComponent<engine::Image>();
    img->sprite = std::move(picture);
    img->color = color;
    img->raycastTarget = true;
    return go;
}

engine::Button* Button(const std::string& name, GameObject* parent, engine::PicturePtr picture,
                       const std::string& caption, float fontSize, glm::vec2 anchor, glm::vec2 position,
                       glm::vec2 size, glm::vec4 captionColor) {
    GameObject* go = Node(name, parent, anchor, position, size);
    auto* img = go->AddComponent<engine::Image>();
    img->sprite = std::move(picture);
    auto* button = go->AddComponent<engine::Button>();
    // The button's own image is its target graphic and, unlike one made by Picture, keeps its
    // default raycast setting.
    button->targetGraphic = img;
    if (!caption.empty()) {
        // The caption keeps clear of the button's rounded ends, so a long one shrinks before it
        // touches them.
        const glm::vec2 box{size.x - std::min(size.y * 0.5f, size.x * 0.2f), size.y};
        // The box loses half the height or a fifth of the width, whichever is less: 300 x 110
        // leaves 245 units, 84 x 84 leaves 67.2.
        engine::Text* t = Label("Text", go, caption, fontSize, captionColor, {0.5f, 0.5f}, {0, 2}, box,
                                engine::TextAnchor::MiddleCenter, true);
        t->bold = true;
    }
    return button;
}

// Takes 0xRRGGBB and ignores higher bits; alpha comes separately. 0x3fb68a gives about 0.25, 0.71,
// 0.54.
glm::vec4 Hex(unsigned rgb, float alpha) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
}

}  // namespace uibuild
