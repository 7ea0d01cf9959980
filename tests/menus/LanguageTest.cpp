// The game in English: every text of the game (the labels and messages written in its code and the
// texts of its content tables) has its translation in the English table; the language follows the
// locale until the player chooses, the choice is kept, and the labels show it while their source
// texts stay Chinese.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "MenuWorld.h"
#include "content/tables/ContentFolder.h"
#include "content/tables/TextTable.h"
#include "menus/Language.h"
#include "platform/object/World.h"
#include "platform/ui/TextTranslation.h"
#include "platform/ui/Toggle.h"

namespace {
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The string literals of a C++ source file (comments and character literals skipped, escapes read).
std::vector<std::string> Literals(const std::string& src) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < src.size();) {
        if (src.compare(i, 2, "//") == 0) {
            i = src.find('\n', i);
            if (i == std::string::npos) break;
        } else if (src.compare(i, 2, "/*") == 0) {
            i = src.find("*/", i + 2);
            if (i == std::string::npos) break;
            i += 2;
        } else if (src[i] == '\'') {
            for (++i; i < src.size() && src[i] != '\''; ++i)
                if (src[i] == '\\') ++i;
            ++i;
        } else if (src.compare(i, 3, "R\"(") == 0) {
            const std::size_t end = src.find(")\"", i + 3);
            out.push_back(src.substr(i + 3, end - i - 3));
            i = end + 2;
        } else if (src[i] == '"') {
            std::string s;
            for (++i; i < src.size() && src[i] != '"'; ++i) {
                if (src[i] == '\\' && i + 1 < src.size()) {
                    const char e = src[++i];
                    s += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                } else {
                    s += src[i];
                }
            }
            out.push_back(s);
            ++i;
        } else {
            ++i;
        }
    }
    return out;
}

void JsonTexts(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_string()) out.insert(j.get<std::string>());
    if (j.is_array() || j.is_object())
        for (const auto& v : j) JsonTexts(v, out);
}

// What the player may read: texts with Han characters, but not resource paths ("Beast/玄武") or the
// names objects get from their templates ("玄武(Clone)").
bool PlayerFacing(const std::string& s) {
    static const std::regex path("^[A-Za-z]+(/[A-Za-z]+)*/");
    return engine::TextTranslation::HasHan(s) && !std::regex_search(s, path) &&
           s.find("(Clone)") == std::string::npos;
}

std::set<std::string> EveryText(const fs::path& root) {
    std::set<std::string> texts;
    for (const auto& e : fs::recursive_directory_iterator(root / "src")) {
        const std::string ext = e.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        for (std::string& s : Literals(ReadAll(e.path())))
            if (PlayerFacing(s)) texts.insert(std::move(s));
    }
    for (const auto& e : fs::recursive_directory_iterator(root / "assets")) {
        if (e.path().extension() != ".json" || e.path().parent_path().filename() == "texts") continue;
        std::set<std::string> found;
        JsonTexts(nlohmann::json::parse(ReadAll(e.path())), found);
        for (const std::string& s : found)
            if (PlayerFacing(s)) texts.insert(s);
    }
    return texts;
}

TEST(English, EveryTextOfTheGameHasItsTranslation) {
    const fs::path root = EGGBORN_SOURCE_DIR;
    const engine::TextTranslation::Table table = LoadTextTable((root / "assets/texts/en.json").string());
    engine::TextTranslation::Use(table);
    const std::set<std::string> texts = EveryText(root);
    ASSERT_GT(texts.size(), 300u) << "the collection found too few texts to be the game's";
    std::string missing;
    int count = 0;
    // A text is built into others ("<color=...>" + a region + "</color>的怪物已刷新..."), so each piece
    // between its tags must translate on its own too, as it does inside a longer text.
    static const std::regex tag("</?(color|b|i|size)(=[^>]*)?>");
    for (const std::string& text : texts) {
        std::vector<std::string> pieces{text};
        for (std::sregex_token_iterator it(text.begin(), text.end(), tag, -1), end; it != end; ++it)
            if (it->str() != text) pieces.push_back(it->str());
        for (const std::string& s : pieces) {
            // A developer's message that names Chinese things keeps them: it is in the table as it is.
            const std::string& shown = engine::TextTranslation::Translate(s);
            if (!table.count(s) && engine::TextTranslation::HasHan(shown)) {
                missing += "\n  \"" + s + "\" -> \"" + shown + "\"";
                ++count;
            }
        }
    }
    engine::TextTranslation::Clear();
    EXPECT_EQ(count, 0) << "texts without a translation in assets/texts/en.json:" << missing;
}

TEST(English, TextsAreTranslatedWholeThenPieceByPiece) {
    engine::TextTranslation::Use({{"设置", "Settings"},
                                  {"玄武", "Black Tortoise"},
                                  {"已出现", " has appeared"},
                                  {"等级 {0}", "Lv. {0}"},
                                  {"{0}分{1}秒", "{0}m {1}s"},
                                  {"击败", "defeat"},
                                  {"获得", "get"},
                                  {"上当。", "beware of scams."},
                                  {"适度", "Moderate"}});
    const struct {
        const char* source;
        const char* shown;
    } cases[] = {
        {"设置", "Settings"},
        {"<color=#ffff00>玄武</color>已出现", "<color=#ffff00>Black Tortoise</color> has appeared"},
        {"等级 12", "Lv. 12"},
        {"4分05秒", "4m 05s"},
        {"设置\n玄武", "Settings\nBlack Tortoise"},
        {"击败玄武，获得5", "defeat Black Tortoise, get 5"},
        {"上当。适度", "beware of scams. Moderate"},  // one sentence after another: a space between
        {"未知的字", "未知的字"},                     // nothing found: the source, never a blank
        {"Esc", "Esc"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::TextTranslation::Translate(c.source), c.shown) << c.source;
    engine::TextTranslation::Clear();
    EXPECT_EQ(engine::TextTranslation::Translate("设置"), "设置");
}

TEST(English, TheLocaleDecidesUntilThePlayerChooses) {
    const struct {
        const char* locale;
        Language::Choice choice;
    } cases[] = {{"zh_CN.UTF-8", Language::Choice::Chinese}, {"zh_TW", Language::Choice::Chinese},
                 {"en_US.UTF-8", Language::Choice::English}, {"de_DE", Language::Choice::English},
                 {"C", Language::Choice::English},           {"", Language::Choice::English}};
    for (const auto& c : cases) EXPECT_EQ(Language::FromLocaleName(c.locale), c.choice) << c.locale;
}

class LanguageWorld : public MenuWorld {};

std::string PathOf(const engine::Transform& t) {
    return t.parent() ? PathOf(*t.parent()) + "/" + t.gameObject().name() : t.gameObject().name();
}

TEST_F(LanguageWorld, TheChoiceShowsOnTheLabelsAndIsKept) {
    setenv("LC_ALL", "zh_CN.UTF-8", 1);
    EnterWorld();
    EXPECT_EQ(Language::current(), Language::Choice::Chinese) << "a Chinese system starts in Chinese";
    EXPECT_FALSE(engine::Prefs().HasKey("Language"));
    auto* resume = Path("Canvas/PauseMenu/PausePanel/Frame/ResumeBtn/Text")->GetComponent<engine::Text>();
    EXPECT_EQ(resume->shownText(), "继续游戏");

    Console("call Canvas/PauseMenu Pause");
    engine().Step(2);
    Click("Canvas/PauseMenu/PausePanel/Frame/LanguageBtn");
    EXPECT_EQ(Language::current(), Language::Choice::English);
    EXPECT_EQ(engine::Prefs().GetString("Language"), "en");
    EXPECT_EQ(resume->text(), "继续游戏") << "the source text stays";
    EXPECT_EQ(resume->shownText(), "Resume");
    auto* save = Path("Canvas/SettingPanel/Frame/SaveSettingBtn/Text")->GetComponent<engine::Text>();
    EXPECT_EQ(save->shownText(), "Save settings");

    // Kept over a restart, whatever the locale says.
    Quit();
    Launch();
    Run(2.5f);
    EXPECT_EQ(Language::current(), Language::Choice::English);
    // The settings' own chips switch back.
    Console("load 2");
    Run(1.0f);
    Click("Canvas/MenuButtons/SetBtn");
    engine().Step(2);
    Path("Canvas/SettingPanel/Frame/LanguageZh")->GetComponent<engine::Toggle>()->SetIsOn(true);
    EXPECT_EQ(Language::current(), Language::Choice::Chinese);
    EXPECT_EQ(engine::Prefs().GetString("Language"), "zh");
    unsetenv("LC_ALL");
}
// A caption that takes one line in Chinese takes one line in English too, shrunk to its box when it
// must be: wrapped to two it crowds its button or spills out of its row.
TEST_F(LanguageWorld, CaptionsOfOneLineStayOneLineInEnglish) {
    EnterWorld(12);
    auto audit = [&](const char* scene) {
        std::vector<std::pair<engine::Text*, int>> oneLine;
        Language::Set(Language::Choice::Chinese);
        for (engine::GameObject* root : engine::World::Current().roots())
            for (engine::Text* t : root->GetComponentsInChildren<engine::Text>(true))
                if (t->translate && !t->text().empty() && t->Layout(1).lineCount == 1)
                    oneLine.push_back({t, 0});
        Language::Set(Language::Choice::English);
        for (auto& [t, lines] : oneLine) {
            const engine::TextLayoutResult& r = t->Layout(1);
            const glm::vec2 box = t->rectTransform().rect().size;
            if (t->shownText() == t->text()) continue;
            EXPECT_TRUE(r.lineCount == 1 && r.size.x <= box.x + 0.5f)
                << scene << ": " << PathOf(t->transform()) << " \"" << t->shownText() << "\" takes "
                << r.lineCount << " lines at " << r.fontSize << " of " << t->fontSize << " in " << box.x
                << "x" << box.y;
        }
    };
    audit("world");
    Console("load 1");
    Run(2.0f);
    audit("start");
    Language::Set(Language::Choice::Chinese);
}
}  // namespace
