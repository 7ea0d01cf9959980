/*
 * Paints the level-up cards' pictures when they are asked for by name. Two prefixes are registered
 * with engine::Pictures, each with its own painter. An icon's name is looked up in a table that
 * gives a symbol and a colour, and the symbol is drawn over a dark ringed disc. A background is
 * chosen by the middle part of its name and tinted by the rarity digit at its end. A name that
 * matches nothing gives nullptr.
 */
#include "content/ui/CardPictures.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/Pictures.h"

namespace {
using engine::Picture;
using engine::PicturePtr;

// The symbol and the colour alone make up an icon, so cards may look the same: 利爪 and 猛噬 are both
// a red claw.
enum class Symbol { Claw, Shield, Heart, Wind, Growth, Hourglass, Flame, Crown };

// `name` is compared with what follows "Icon/Card/" in the picture's name, so it must match that
// text exactly.
struct CardLook {
    const char* name;
    Symbol symbol;
    glm::vec4 colour;
};

// kGold also paints the hourglass's two caps and kRed the crown's jewels, whatever the card's own
// colour is.
const glm::vec4 kRed{0.95f, 0.35f, 0.25f, 1}, kSteel{0.55f, 0.75f, 0.95f, 1}, kBlood{0.9f, 0.2f, 0.35f, 1},
    kJade{0.45f, 0.9f, 0.65f, 1}, kEarth{0.9f, 0.7f, 0.4f, 1}, kViolet{0.7f, 0.5f, 1.0f, 1},
    kGold{1.0f, 0.82f, 0.3f, 1};

// Built on the first call and kept from then on, so the reference stays valid.
const std::vector<CardLook>& Looks() {
    static const std::vector<CardLook> looks = {
        {"利爪", Symbol::Claw, kRed},         {"硬甲", Symbol::Shield, kSteel},
        {"血气", Symbol::Heart, kBlood},      {"轻身", Symbol::Wind, kJade},
        {"壮体", Symbol::Growth, kEarth},     {"猛噬", Symbol::Claw, kRed},
        {"玄甲", Symbol::Shield, kSteel},     {"龙血", Symbol::Heart, kBlood},
        {"灵息", Symbol::Hourglass, kViolet}, {"妖力", Symbol::Flame, kViolet},
        {"疾风", Symbol::Wind, kJade},        {"兽王之力", Symbol::Crown, kGold},
        {"不灭金身", Symbol::Shield, kGold},  {"神血沸腾", Symbol::Heart, kGold},
        {"天赋神通", Symbol::Flame, kGold},   {"巨化", Symbol::Growth, kGold},
    };
    return looks;
}

// Scales the colour only and keeps the alpha, so a darker tone is as opaque as the one it comes
// from.
glm::vec4 Shade(glm::vec4 c, float f) { return {glm::vec3(c) * f, c.a}; }

// Draws over what the picture already holds. Lengths are in `u`, a tenth of the width (16 pixels
// at 160), measured from the middle with y growing downwards. Both coordinates of the middle come
// from the width, so the picture must be square.
void DrawSymbol(Picture& p, Symbol s, glm::vec4 c) {
    const float w = float(p.width());
    const glm::vec2 m{w * 0.5f, w * 0.5f};
    const float u = w / 10.0f;
    switch (s) {
        case Symbol::Claw:
            // Three parallel strokes 1.9u apart, each leaning 3u to the right on its way down. The
            // narrower, brighter line goes on after the dark one, which is left showing as an
            // edge.
            for (int i = -1; i <= 1; ++i) {
                const glm::vec2 a = m + glm::vec2(i * 1.9f * u - 1.5f * u, -3.2f * u);
                const glm::vec2 b = m + glm::vec2(i * 1.9f * u + 1.5f * u, 3.2f * u);
                p.FillLine(a, b, 1.1f * u, Shade(c, 0.6f));
                p.FillLine(a + glm::vec2(0.15f * u), b - glm::vec2(0.3f * u), 0.6f * u, c);
            }
            break;
        case Symbol::Shield: {
            std::vector<glm::vec2> pts = {m + glm::vec2(-3.4f * u, -3.4f * u),
                                          m + glm::vec2(3.4f * u, -3.4f * u),
                                          m + glm::vec2(3.0f * u, 0.8f * u), m + glm::vec2(0, 3.8f * u),
                                          m + glm::vec2(-3.0f * u, 0.8f * u)};
            p.FillPolygon(pts, Shade(c, 0.55f));
            // Pulls each corner towards the middle to 72% of its distance, so the first, darker
            // fill stays visible as a rim: a corner 3.4u out moves to about 2.45u.
            for (auto& q : pts) q = m + (q - m) * 0.72f;
            p.FillPolygon(pts, c);
            p.FillLine(m + glm::vec2(0, -2.2f * u), m + glm::vec2(0, 2.0f * u), 0.5f * u, Shade(c, 0.7f));
            break;
        }
        case Symbol::Heart:
            // The two circles overlap at the axis and the triangle closes them to a point below.
            // All three share one colour, so the joins don't show.
            p.FillCircle(m + glm::vec2(-1.6f * u, -0.9f * u), 2.0f * u, c);
            p.FillCircle(m + glm::vec2(1.6f * u, -0.9f * u), 2.0f * u, c);
            p.FillPolygon({m + glm::vec2(-3.5f * u, -0.3f * u), m + glm::vec2(3.5f * u, -0.3f * u),
                           m + glm::vec2(0, 3.8f * u)},
                          c);
            p.FillCircle(m + glm::vec2(-1.9f * u, -1.4f * u), 0.7f * u, glm::vec4(1, 1, 1, 0.7f));
            break;
        case Symbol::Wind:
            for (int i = 0; i < 3; ++i) {
                const float y = m.y + (i - 1) * 2.2f * u;
                // Each lower line starts 0.8u further right and ends 0.4u sooner, so the lengths
                // are 6u, 4.8u and 3.6u.
                const float x0 = m.x - 3.6f * u + i * 0.8f * u, x1 = m.x + 2.4f * u - i * 0.4f * u;
                p.FillLine({x0, y}, {x1, y}, 0.8f * u, c);
                // The ring's centre is 0.9u above the line's end and its outer radius 1u, so its
                // lower rim runs into the line as a curl.
                p.FillRing({x1, y - 0.9f * u}, 1.0f * u, 0.55f * u, c);
            }
            break;
        case Symbol::Growth:
            p.FillPolygon({m + glm::vec2(0, -3.8f * u), m + glm::vec2(3.2f * u, -0.4f * u),
                           m + glm::vec2(-3.2f * u, -0.4f * u)},
                          c);
            p.FillPolygon({m + glm::vec2(0, -0.6f * u), m + glm::vec2(3.2f * u, 2.8f * u),
                           m + glm::vec2(-3.2f * u, 2.8f * u)},
                          Shade(c, 0.75f));
            break;
        case Symbol::Hourglass:
            // Both triangles have a corner exactly at `m`, which makes the narrow neck.
            p.FillPolygon({m + glm::vec2(-2.8f * u, -3.4f * u), m + glm::vec2(2.8f * u, -3.4f * u), m}, c);
            p.FillPolygon({m, m + glm::vec2(2.8f * u, 3.4f * u), m + glm::vec2(-2.8f * u, 3.4f * u)},
                          Shade(c, 0.7f));
            p.FillLine(m + glm::vec2(-3.2f * u, -3.6f * u), m + glm::vec2(3.2f * u, -3.6f * u), 0.6f * u,
                       kGold);
            p.FillLine(m + glm::vec2(-3.2f * u, 3.6f * u), m + glm::vec2(3.2f * u, 3.6f * u), 0.6f * u,
                       kGold);
            break;
        case Symbol::Flame:
            // The circle and the triangle in the same dark tone merge into one drop; the smaller,
            // brighter drop must follow, or it would be covered.
            p.FillCircle(m + glm::vec2(0, 1.2f * u), 2.6f * u, Shade(c, 0.7f));
            p.FillPolygon({m + glm::vec2(-2.5f * u, 1.0f * u), m + glm::vec2(0, -4.2f * u),
                           m + glm::vec2(2.5f * u, 1.0f * u)},
                          Shade(c, 0.7f));
            p.FillCircle(m + glm::vec2(0, 1.6f * u), 1.5f * u, c);
            p.FillPolygon({m + glm::vec2(-1.4f * u, 1.4f * u), m + glm::vec2(0, -1.8f * u),
                           m + glm::vec2(1.4f * u, 1.4f * u)},
                          c);
            break;
        case Symbol::Crown:
            p.FillPolygon(
                {m + glm::vec2(-3.6f * u, 2.4f * u), m + glm::vec2(-3.6f * u, -2.2f * u),
                 m + glm::vec2(-1.6f * u, 0), m + glm::vec2(0, -3.4f * u), m + glm::vec2(1.6f * u, 0),
                 m + glm::vec2(3.6f * u, -2.2f * u), m + glm::vec2(3.6f * u, 2.4f * u)},
                c);
            p.FillLine(m + glm::vec2(-3.6f * u, 3.0f * u), m + glm::vec2(3.6f * u, 3.0f * u), 0.8f * u,
                       Shade(c, 0.7f));
            // The middle spike is taller than the outer ones, so its jewel sits higher; each
            // jewel's centre is 0.2u above its spike's point.
            for (float x : {-3.6f, 0.0f, 3.6f})
                p.FillCircle(m + glm::vec2(x * u, (x == 0 ? -3.6f : -2.4f) * u), 0.6f * u, kRed);
            break;
    }
}

// Expects the full name: the prefix's length is cut off without a check, and substr throws on a
// name shorter than that. A card that isn't in the table gives nullptr.
PicturePtr CardIcon(const std::string& name) {
    const std::string card = name.substr(std::string("Icon/Card/").size());
    for (const CardLook& look : Looks()) {
        if (card != look.name) continue;
        const int size = 160;
        auto pic = std::make_shared<Picture>(size, size, glm::vec4(0));
        // At 160 pixels the disc has a radius of 78, leaving 2 pixels clear at the edge, and the
        // ring covers 72 to 78. The symbol comes last, on top of both.
        pic->FillCircle({size * 0.5f, size * 0.5f}, size * 0.5f - 2, Shade(look.colour, 0.25f));
        pic->FillRing({size * 0.5f, size * 0.5f}, size * 0.5f - 2, size * 0.5f - 8, Shade(look.colour, 0.9f));
        DrawSymbol(*pic, look.symbol, look.colour);
        return pic;
    }
    return nullptr;
}

// Reads only the last character: "Card/Item/2" gives 2, while a name ending in 7 or in a letter
// gives 0. The test for an empty name comes first because back() must not be called on one.
int Slot(const std::string& name) {
    const char last = name.empty() ? '0' : name.back();
    return last >= '0' && last <= '3' ? last - '0' : 0;
}

// The kinds differ in size and shape, and the slot changes only their colours. The selection frame
// ignores the slot, so its four names give the same picture.
PicturePtr Background(const std::string& name) {
    const int slot = Slot(name);
    const glm::vec4 c = RarityColour(slot);
    if (name.starts_with("Card/Item/"))
        return Picture::Card(420, 600, Shade(c, 0.45f) + glm::vec4(0.05f, 0.05f, 0.08f, 0),
                             {0.05f, 0.04f, 0.09f, 0.97f}, c);
    if (name.starts_with("Card/Name/")) return Picture::RoundedPanel(360, 70, 30, Shade(c, 0.55f), c, 2.5f);
    if (name.starts_with("Card/Desc/"))
        return Picture::RoundedPanel(360, 150, 18, {0, 0, 0, 0.35f}, {c.r, c.g, c.b, 0.5f}, 2);
    if (name.starts_with("Card/Select/")) return Picture::Frame(440, 620, 30, 8, {1.0f, 0.95f, 0.6f, 1});
    return nullptr;
}
}  // namespace

// A slot outside 1 to 3 falls to the free card's colour, so a caller needn't check its range.
glm::vec4 RarityColour(int slot) {
    switch (slot) {
        case 1:
            return {0.35f, 0.65f, 1.0f, 1};  // rare: blue
        case 2:
            return {0.75f, 0.45f, 1.0f, 1};  // epic: violet
        case 3:
            return {1.0f, 0.72f, 0.25f, 1};  // mythic: gold
        default:
            return {0.55f, 0.8f, 0.55f, 1};  // free: jade
    }
}

// The prefixes don't clash: a name beginning with "Icon/Card/" does not begin with "Card/".
void RegisterCardPictures() {
    engine::Pictures::RegisterPrefix("Icon/Card/", CardIcon);
    engine::Pictures::RegisterPrefix("Card/", Background);
}
