/*
 * Keeps a second text in step with the label on its own object, copying the wording without
 * rich-text tags and the style on each LateUpdate, and showing or hiding it as this component is
 * enabled or disabled.
 */
#include "content/ui/LabelShadow.h"

#include "platform/object/GameObject.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

void LabelShadow::OnEnable() {
    if (engine::Text* s = shadow.get()) s->gameObject()->SetActive(true);
    // Copies at once, so the shadow doesn't reappear with old text.
    LateUpdate();
}

void LabelShadow::OnDisable() {
    if (engine::Text* s = shadow.get()) s->gameObject()->SetActive(false);
}

void LabelShadow::LateUpdate() {
    engine::Text* s = shadow.get();
    engine::Text* label = _label.get();
    if (!label) _label = label = GetComponent<engine::Text>();
    if (!s || !label) return;
    // Tags are stripped only when the text changes; `_first` forces one copy even if the label is
    // empty.
    if (_first || label->text() != _copied) {
        _first = false;
        _copied = label->text();
        s->SetText(engine::StripRichText(_copied));
    }
    s->fontSize = label->fontSize;
    s->alignment = label->alignment;
    s->bold = label->bold;
    s->translate = label->translate;
}
