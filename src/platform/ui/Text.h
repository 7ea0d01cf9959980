#pragma once
// A label: UTF-8 text with rich-text tags, laid out in its rectangle and drawn with the game font.
// fontSize, minSize and maxSize are layout units (the canvas scale turns them into pixels); glyphs
// are rasterised at the on-screen size of the canvas, so a label stays sharp at any resolution and a
// scale tween on a panel only stretches the glyphs it already has.
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

namespace engine {

class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }

    // The text as written (the game's source text); what is shown is shownText().
    const std::string& text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    // The text through the translation in use (TextTranslation), unless `translate` is off (a
    // language's own name, a host message that chose its language itself). A translated text
    // shrinks to fit the label's box when it would not fit at its size, and keeps to one line where
    // the source text takes one (unless one line would need it smaller than the shrinking allows).
    const std::string& shownText() const;
    bool translate = true;

    float fontSize = 28;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool bold = false;
    bool wrap = true;
    float lineSpacing = 1;
    bool bestFit = false;
    float minSize = 10, maxSize = 40;

    // The laid-out text at the current canvas scale (glyph boxes in pixels, y down from the top-left).
    const TextLayoutResult& Layout(float canvasScale);
    // Width and height the text needs without wrapping, in layout units.
    glm::vec2 PreferredSize(float canvasScale = 1);

    void Draw(const UIDrawContext& ctx) override;

  private:
    std::string _text;
    mutable std::string _shown, _shownFor;
    mutable unsigned _shownGeneration = 0;
    // The last layout and what it was made from.
    TextLayoutResult _layout;
    std::string _layoutText;
    TextStyle _layoutStyle;
    glm::vec2 _layoutBox{-1, -1};
    const GlyphAtlas* _layoutAtlas = nullptr;
    TextStyle StyleFor(float canvasScale) const;
    bool Translated() const;
    TextLayoutResult LayoutFitted(GlyphAtlas& atlas, const TextStyle& style, glm::vec2 box) const;
};

}  // namespace engine
