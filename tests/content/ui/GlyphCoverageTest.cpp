// Every label of the start screen's and the world's interface draws with glyphs the game's font has:
// a character missing from the font draws as an empty box.
#include <gtest/gtest.h>

#include <set>

#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"
#include "progression/PlayerTable.h"
#include "support/GameFixture.h"

namespace {
class GlyphCoverage : public GameFixture {
  protected:
    // The characters of every label of the interface, shown or hidden, that the font lacks, by label.
    static std::string Missing() {
        engine::GlyphAtlas& font = engine::GlyphAtlas::Shared();
        std::string out;
        std::set<std::string> seen;
        engine::GameObject* canvas = engine::GameObject::Find("Canvas");
        if (!canvas) return "no canvas";
        for (engine::Text* text : canvas->GetComponentsInChildren<engine::Text>(true))
            for (char32_t c : engine::DecodeUtf8(engine::StripRichText(text->text()))) {
                if (c == U' ' || c == U'\n' || c == U'\t' || font.HasGlyph(c)) continue;
                const std::string entry =
                    text->gameObject()->name() + " \"" + engine::EncodeUtf8(std::u32string(1, c)) + "\"";
                if (seen.insert(entry).second) out += entry + "\n";
            }
        return out;
    }
};
}  // namespace

TEST_F(GlyphCoverage, EveryLabelOfTheStartScreenAndTheWorldHasItsGlyphs) {
    Launch();
    Run(2.5f);
    EXPECT_EQ(Missing(), "") << "start screen";
    PlayerTable& table = PlayerTable::Instance();
    table.stateType = 0;
    table.InitPlayerData(0, 0);
    table.isHaveRole = 1;
    Console("load 2");
    Run(1.0f);
    EXPECT_EQ(Missing(), "") << "world";
}
