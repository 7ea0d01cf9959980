// The SQLite store's write journal: a write is kept by the journal from the moment Set* returns, so a
// game killed before its worker committed the write finds it at the next start; records cut short,
// and records older than the file, are never laid over it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform/prefs/PrefStore.h"
#include "platform/prefs/PrefsTestDir.h"

namespace {

// Runs `play` on the store at `path` in a child killed right after it (no destructor, no close).
// While `locked`, another connection holds the file's write lock, so nothing `play` writes reaches
// the file: only the journal has it.
void PlayThenKill(const std::string& path, bool locked, const std::function<void(engine::PrefStore&)>& play) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = engine::OpenSqlitePrefs(path);
        sqlite3* other = nullptr;
        // The lock is taken in turn with the store's worker, which may be committing just then.
        if (locked &&
            (sqlite3_open(path.c_str(), &other) != SQLITE_OK || sqlite3_busy_timeout(other, 10000) ||
             sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK))
            _exit(2);
        play(*store);
        kill(getpid(), SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child exited with " << WEXITSTATUS(status);
}

void PlaySome(engine::PrefStore& store) {
    store.SetInt("lv", 12);
    store.SetFloat("hp", 88.5f);
    store.SetString("monsterId", "麒麟");
    store.SetInt("lv", 13);
}

TEST(SqlitePrefsJournal, WritesTheFileNeverGotAreReadBackAfterAKill) {
    PrefsTestDir dir;
    const std::string path = dir.file("prefs.sqlite3");
    PlayThenKill(path, true, PlaySome);
    ASSERT_EQ(IntInTheFile(path, "lv"), -1);  // the lock kept every write out of the file

    for (int open = 0; open < 2; ++open) {
        testing::internal::CaptureStderr();
        auto store = engine::OpenSqlitePrefs(path);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(store->GetInt("lv"), 13);
        EXPECT_EQ(store->GetFloat("hp"), 88.5f);
        EXPECT_EQ(store->GetString("monsterId"), "麒麟");
        EXPECT_TRUE(store->SaveState().stored);
    }
    EXPECT_EQ(IntInTheFile(path, "lv"), 13);  // and the open put them into the file
}

TEST(SqlitePrefsJournal, ARecordCutShortIsDroppedAndTheOnesBeforeItKept) {
    PrefsTestDir dir;
    const std::string path = dir.file("prefs.sqlite3");
    PlayThenKill(path, true, PlaySome);
    // The last record ends at the last byte that is not zero; a kill in its middle leaves it torn.
    std::string journal = ReadBytes(path + ".writes");
    const std::size_t last = journal.find_last_not_of('\0');
    ASSERT_NE(last, std::string::npos);
    journal[last] = static_cast<char>(journal[last] ^ 0x5a);
    WriteBytes(path + ".writes", journal);

    testing::internal::CaptureStderr();
    auto store = engine::OpenSqlitePrefs(path);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(store->GetInt("lv"), 12);  // the torn one was the second lv
    EXPECT_EQ(store->GetString("monsterId"), "麒麟");
}

TEST(SqlitePrefsJournal, RecordsOlderThanTheFileAreNeverLaidOverIt) {
    PrefsTestDir dir;
    const std::string path = dir.file("prefs.sqlite3");
    {
        auto store = engine::OpenSqlitePrefs(path);
        for (int n = 0; n < 300; ++n) store->SetInt("n", n);
    }
    // The next run writes one value over the start of the journal, its older records behind it.
    PlayThenKill(path, true, [](engine::PrefStore& store) { store.SetInt("n", 1000); });
    for (int open = 0; open < 2; ++open) EXPECT_EQ(engine::OpenSqlitePrefs(path)->GetInt("n"), 1000);
    engine::OpenSqlitePrefs(path)->SetInt("n", 7);
    EXPECT_EQ(engine::OpenSqlitePrefs(path)->GetInt("n"), 7);
}

TEST(SqlitePrefsJournal, AValueTooLargeForTheJournalIsCommittedInItsTurn) {
    PrefsTestDir dir;
    const std::string path = dir.file("prefs.sqlite3");
    const std::string large(200000, 'q');
    PlayThenKill(path, false, [&](engine::PrefStore& store) {
        store.SetString("story", "short");
        store.SetString("story", large);
        store.SetInt("lv", 3);
    });
    auto store = engine::OpenSqlitePrefs(path);
    EXPECT_EQ(store->GetString("story"), large);
    EXPECT_EQ(store->GetInt("lv"), 3);
}

}  // namespace
