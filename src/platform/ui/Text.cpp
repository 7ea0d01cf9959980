#include "platform/ui/Text.h"

#include "platform/ui/TextDraw.h"
#include "platform/ui/TextTranslation.h"

namespace engine {

const std::string& Text::shownText() const {
    if (!translate || !TextTranslation::active()) return _text;
    if (_shownGeneration != TextTranslation::generation() || _shownFor != _text) {
        _shown = TextTranslation::Translate(_text);
        _shownFor = _text;
        _shownGeneration = TextTranslation::generation();
    }
    return _shown;
}
namespace {
bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.fontSize == b.fontSize && a.tagSizeScale == b.tagSizeScale && a.color == b.color &&
           a.alignment == b.alignment && a.richText == b.richText && a.bold == b.bold && a.wrap == b.wrap &&
           a.lineSpacing == b.lineSpacing && a.bestFit == b.bestFit && a.minSize == b.minSize &&
           a.maxSize == b.maxSize;
}
}  // namespace

TextStyle Text::StyleFor(float canvasScale) const {
    TextStyle s;
    s.fontSize = fontSize * canvasScale;
    s.tagSizeScale = canvasScale;
    s.color = color;  // tags replace it; the state tint and group alpha multiply it when drawn
    s.alignment = alignment;
    s.richText = richText;
    s.bold = bold;
    s.wrap = wrap;
    s.lineSpacing = lineSpacing;
    s.bestFit = bestFit;
    s.minSize = minSize * canvasScale;
    s.maxSize = maxSize * canvasScale;
    if (!bestFit && Translated()) {
        // A translation is laid out in the box made for its source text: it shrinks (to a little
        // over half its size at most) rather than spill over its neighbours.
        s.bestFit = true;
        s.minSize = fontSize * 0.55f * canvasScale;
        s.maxSize = fontSize * canvasScale;
    }
    return s;
}

bool Text::Translated() const { return &shownText() != &_text && shownText() != _text; }

TextLayoutResult Text::LayoutFitted(GlyphAtlas& atlas, const TextStyle& style, glm::vec2 box) const {
    if (!bestFit && style.wrap && box.x > 0 && Translated()) {
        // Where the source text takes one line, so does its translation if it fits there at a size
        // the shrinking allows: a caption wrapped in two crowds its button or spills out of its row.
        TextStyle source = style;
        source.bestFit = false;
        source.fontSize = style.maxSize;
        if (LayoutText(atlas, _text, source, box).lineCount == 1) {
            TextStyle oneLine = style;
            oneLine.wrap = false;
            TextLayoutResult line = LayoutText(atlas, shownText(), oneLine, box);
            const bool fits = line.size.x <= box.x + 0.01f && (box.y <= 0 || line.size.y <= box.y + 0.01f);
            if (fits) return line;
        }
    }
    return LayoutText(atlas, shownText(), style, box);
}

const TextLayoutResult& Text::Layout(float canvasScale) {
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    const TextStyle style = StyleFor(canvasScale);
    const glm::vec2 box = rectTransform().rect().size * canvasScale;
    const std::string& shown = shownText();
    if (_layoutAtlas != &atlas || _layoutText != shown || box != _layoutBox ||
        !SameStyle(style, _layoutStyle)) {
        _layout = LayoutFitted(atlas, style, box);
        _layoutText = shown;
        _layoutStyle = style;
        _layoutBox = box;
        _layoutAtlas = &atlas;
    }
    return _layout;
}

glm::vec2 Text::PreferredSize(float canvasScale) {
    TextStyle style = StyleFor(canvasScale);
    style.wrap = false;
    style.bestFit = false;
    return LayoutText(GlyphAtlas::Shared(), shownText(), style, glm::vec2(0)).size / canvasScale;
}

void Text::Draw(const UIDrawContext& ctx) {
    glm::vec4 tint = stateTint;
    tint.a *= ctx.alpha;
    if (tint.a * color.a <= 0 || _text.empty()) return;
    const float scale = ctx.canvasScale > 0 ? ctx.canvasScale : 1.0f;
    const TextLayoutResult& layout = Layout(scale);
    // Box pixels (y down from the top-left) to local units (y up from the pivot), then to the canvas.
    const UIRect r = rectTransform().rect();
    const Affine2D local = LocalToCanvas(ctx);
    Affine2D box;
    box.origin = local.Apply({r.min.x, r.max().y});
    box.xAxis = local.xAxis / scale;
    box.yAxis = -local.yAxis / scale;
    DrawTextLayout(*ctx.canvas, layout, box, tint);
}

}  // namespace engine
