// The behaviour every preference store shares, run over the memory store and the SQLite store.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/PrefsTestDir.h"

namespace {

using engine::PrefValue;

struct StoredCase {
    std::string key;
    PrefValue value;
};

// Awkward keys and values: quotes, SQL, Chinese text, empty strings, a NUL byte, the int extremes.
const std::vector<StoredCase> kCases = {
    {"lv", 7},
    {"coin", INT_MAX},
    {"debt", INT_MIN},
    {"hp", 123.5f},
    {"tiny", 1e-30f},
    {"huge", std::numeric_limits<float>::max()},
    {"negative", -0.25f},
    {"monsterName", std::string("玄武")},
    {"中文键", std::string("青龙 白虎 朱雀")},
    {"empty", std::string()},
    {"quoted", std::string("it's \"quoted\" ' \\ %s")},
    {"a'); DROP TABLE prefs;--", 1},
    {"value'); DROP TABLE prefs;--", std::string("'); DELETE FROM prefs;--")},
    {"", 5},
    {"nul", std::string("a\0b", 3)},
};

// A value holds one kind at a time and get_if gives null for the others, so a single setter runs
// per case.
void Store(engine::PrefStore& s, const StoredCase& c) {
    if (const int* i = std::get_if<int>(&c.value)) s.SetInt(c.key, *i);
    if (const float* f = std::get_if<float>(&c.value)) s.SetFloat(c.key, *f);
    if (const std::string* t = std::get_if<std::string>(&c.value)) s.SetString(c.key, *t);
}

// Reads `c.key` with every getter: the getter of its kind returns the value, the others their default.
void ExpectStored(engine::PrefStore& s, const StoredCase& c) {
    SCOPED_TRACE("key \"" + c.key + "\"");
    EXPECT_TRUE(s.HasKey(c.key));
    const int* i = std::get_if<int>(&c.value);
    const float* f = std::get_if<float>(&c.value);
    const std::string* t = std::get_if<std::string>(&c.value);
    // The defaults -99 and "default" match no stored value, so a getter that wrongly converts
    // another kind, or finds nothing, cannot pass by chance. Floats are compared exactly, since a
    // store must not round them.
    EXPECT_EQ(s.GetInt(c.key, -99), i ? *i : -99);
    EXPECT_EQ(s.GetFloat(c.key, -99.0f), f ? *f : -99.0f);
    EXPECT_EQ(s.GetString(c.key, "default"), t ? *t : std::string("default"));
}

// Each test runs twice, with the parameter false for the memory store and true for SQLite. Tests
// reach the store through store() each time, because Reopen may replace the object behind it.
class PrefStoreTest : public testing::TestWithParam<bool> {
  protected:
    void SetUp() override { Reopen(); }
    bool sqlite() const { return GetParam(); }
    engine::PrefStore& store() { return *store_; }
    // The SQLite store is closed and opened again from its file; the memory store stays as it is.
    void Reopen() {
        // The memory store has no file to come back from, so making it anew would lose its values.
        // On the first call, from SetUp, store_ is still null and both kinds are created below.
        if (store_ && !sqlite()) return;
        // Closes the old store before the new one opens; a plain assignment would open the file a
        // second time while the first store still held it.
        store_.reset();
        store_ = sqlite() ? engine::OpenSqlitePrefs(dir_.file("prefs.sqlite3")) : engine::MakeMemoryPrefs();
    }

    // Declared before store_, so it is destroyed after it: the store closes its file before the
    // folder is removed.
    PrefsTestDir dir_;
    std::unique_ptr<engine::PrefStore> store_;
};

TEST_P(PrefStoreTest, ValuesRoundTripAndSurviveReopen) {
    // All keys are written before any is read, so a key that overwrote another, such as the empty
    // one, would show up.
    for (const StoredCase& c : kCases) Store(store(), c);
    for (const StoredCase& c : kCases) ExpectStored(store(), c);
    Reopen();
    for (const StoredCase& c : kCases) ExpectStored(store(), c);
    // "lv" is stored, but a longer key that starts with it must not match.
    EXPECT_FALSE(store().HasKey("lv2"));
}

TEST_P(PrefStoreTest, MissingKeysReadAsTheirDefaults) {
    EXPECT_FALSE(store().HasKey("lv"));
    EXPECT_EQ(store().GetInt("lv"), 0);
    EXPECT_EQ(store().GetFloat("hp"), 0.0f);
    EXPECT_EQ(store().GetString("name"), "");
    EXPECT_EQ(store().GetInt("lv", 3), 3);
    EXPECT_EQ(store().GetFloat("hp", 2.5f), 2.5f);
    EXPECT_EQ(store().GetString("name", "白泽"), "白泽");
    // A read does not create the key.
    EXPECT_FALSE(store().HasKey("lv"));
}

TEST_P(PrefStoreTest, WritingAnotherKindReplacesTheValue) {
    // Each step writes one kind under the same key; only the latest value and kind remain.
    const std::vector<StoredCase> steps = {
        {"k", 4}, {"k", 1.5f}, {"k", std::string("x")}, {"k", 9}, {"k", 9}};
    for (const StoredCase& step : steps) {
        // Replacing 4 with 1.5 must make GetInt return its default again. ExpectStored checks this
        // both before and after a reopen, so no old kind may linger in memory or in the file.
        Store(store(), step);
        ExpectStored(store(), step);
        Reopen();
        ExpectStored(store(), step);
    }
}

TEST_P(PrefStoreTest, OverwritesKeepTheLatestValue) {
    for (int lv = 1; lv <= 20; ++lv) store().SetInt("lv", lv);
    store().SetString("name", "long name first");
    // A short text over a longer one: nothing of the old value may remain at its end.
    store().SetString("name", "短");
    store().Save();
    store().Milestone();
    Reopen();
    EXPECT_EQ(store().GetInt("lv"), 20);
    EXPECT_EQ(store().GetString("name"), "短");
}

INSTANTIATE_TEST_SUITE_P(Stores, PrefStoreTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Sqlite" : "Memory";
                         });

// SetPrefs takes a plain pointer and the test keeps ownership, so Prefs() must return this very
// object and not a copy.
TEST(CurrentPrefs, SetPrefsChoosesTheStoreTheGameReads) {
    auto store = engine::MakeMemoryPrefs();
    engine::SetPrefs(store.get());
    EXPECT_TRUE(engine::HasPrefs());
    engine::Prefs().SetInt("lv", 3);
    EXPECT_EQ(store->GetInt("lv"), 3);
    EXPECT_EQ(&engine::Prefs(), store.get());
    // Cleared before `store` goes out of scope, so later tests do not find a pointer to a
    // destroyed store.
    engine::SetPrefs(nullptr);
    EXPECT_FALSE(engine::HasPrefs());
    EXPECT_THROW(engine::Prefs(), std::logic_error);
}

// Environment variables belong to the whole process, so what the tests set here would leak into
// later ones. SetUp keeps copies of both and TearDown puts them back.
class DefaultPathTest : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"})
            if (const char* v = std::getenv(name))
                saved_.emplace_back(name, v);
            else
                saved_.emplace_back(name, std::nullopt);
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_)
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
    }
    // An empty optional means the variable was not set at all; TearDown then unsets it, which
    // differs from setting it to an empty text.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(DefaultPathTest, FollowsXdgDataHomeThenHome) {
    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(engine::DefaultPrefsPath(), "/data/xdg/eggborn/prefs.sqlite3");
    // The XDG rules accept absolute paths only, so a relative one counts as unset and the path
    // falls back to HOME.
    setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    EXPECT_EQ(engine::DefaultPrefsPath(), "/home/player/.local/share/eggborn/prefs.sqlite3");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(engine::DefaultPrefsPath(), "/home/player/.local/share/eggborn/prefs.sqlite3");
}

}  // namespace
