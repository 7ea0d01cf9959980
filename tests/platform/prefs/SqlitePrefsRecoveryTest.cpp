// The SQLite store's promises about the disk: kills lose nothing, damaged files are kept and replaced.
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/prefs/PrefStore.h"
#include "platform/prefs/PrefsTestDir.h"

namespace {

namespace fs = std::filesystem;

// Files in `dir` whose name starts with `prefix`.
std::vector<std::string> FilesStartingWith(const std::string& dir, const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        // Searching from position 0 accepts a match only at the very start of the name, so
        // "prefs.sqlite3.corrupt-" does not also pick up "prefs.sqlite3.snapshot.corrupt-".
        if (name.rfind(prefix, 0) == 0) found.push_back(entry.path().string());
    }
    // A directory iterator promises no order, so sorting keeps the result the same from run to
    // run.
    std::sort(found.begin(), found.end());
    return found;
}

// Enough keys that the file spans many pages, so a cut-off file loses real pages.
void FillWithProgress(engine::PrefStore& s, int lv) {
    s.SetInt("lv", lv);
    s.SetString("monsterId", "白泽");
    // The letter follows from the index, so a test can work out any value again: skill27 is sixty
    // times 'b', since 27 % 26 = 1.
    for (int i = 0; i < 200; ++i) s.SetString("skill" + std::to_string(i), std::string(60, 'a' + i % 26));
}

TEST(SqlitePrefs, CommittedWriteSurvivesAKill) {
    PrefsTestDir dir;
    const std::string path = dir.file("prefs.sqlite3");
    // The store is opened after the fork, inside the child, so its connection and threads exist
    // only in the process that gets killed.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = engine::OpenSqlitePrefs(path);
        store->SetInt("lv", 42);
        store->SetFloat("hp", 88.5f);
        store->SetString("monsterId", "麒麟");
        kill(getpid(), SIGKILL);  // no destructor, no checkpoint, no close
        // If the signal did not end the child, _exit keeps it from returning into the test runner;
        // the parent would then see a normal exit and fail its WIFSIGNALED check.
        _exit(0);
    }
    int status = 0;
    // Waiting first makes sure the child is gone, and its file locks with it, before this process
    // opens the same store.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // The values live only in the log the killed game left behind.
    ASSERT_TRUE(fs::exists(path + "-wal"));

    testing::internal::CaptureStderr();
    auto store = engine::OpenSqlitePrefs(path);
    // Silence matters here: a log left by a kill must be taken up as a normal start, not reported
    // as damage.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(store->GetInt("lv"), 42);
    EXPECT_EQ(store->GetFloat("hp"), 88.5f);
    EXPECT_EQ(store->GetString("monsterId"), "麒麟");
}

// One way to spoil a closed store's file. The name becomes part of a test name, so it has to be
// unique and made of letters and digits; the damaged-file test also compares it to single out
// "CutToNothing".
struct Damage {
    const char* name;
    std::function<void(const std::string& path)> apply;
};

// Leaves a sound SQLite file that is no store, so a check of the file format alone would accept
// it. The old file is removed first, or the new table would just be added beside the store's own.
// A failing ASSERT in here returns from this function only, not from the test that called it.
void MakeForeignDatabase(const std::string& path) {
    fs::remove(path);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INTEGER)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Damage; failure
// messages then show the name instead of raw bytes.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

// The damages range from a file SQLite cannot recognise to one that only fails deeper in. A cut to
// 60 bytes ends within SQLite's 100-byte file header, while half a file keeps the header but lacks
// pages it counts on.
const std::vector<Damage> kDamages = {
    {"CutInHalf", [](const std::string& p) { fs::resize_file(p, fs::file_size(p) / 2); }},
    {"CutInsideTheHeader", [](const std::string& p) { fs::resize_file(p, 60); }},
    {"CutToNothing", [](const std::string& p) { fs::resize_file(p, 0); }},
    {"Garbage",
     [](const std::string& p) {
         std::string junk;
         // A fixed formula instead of random bytes, so a failure repeats: the junk starts 0, 138,
         // 25. The largest product, 9999 * 7919, still fits an int.
         for (int i = 0; i < 10000; ++i) junk += static_cast<char>((i * 7919) % 251);
         WriteBytes(p, junk);
     }},
    {"PagesOverwritten",
     [](const std::string& p) {
         std::string bytes = ReadBytes(p);
         // The first 4104 bytes stay as they were, so the file header is intact and the damage
         // lies further in; from there every third byte changes (4104, 4107, 4110 and so on).
         for (std::size_t i = 4096 + 8; i < bytes.size(); i += 3) bytes[i] = static_cast<char>(i);
         WriteBytes(p, bytes);
     }},
    {"ForeignDatabase", MakeForeignDatabase},
};

// Each test gets one damage and a flag for whether a snapshot was taken before it, with a folder
// of its own.
class DamagedFileTest : public testing::TestWithParam<std::tuple<Damage, bool>> {
  protected:
    const Damage& damage() const { return std::get<0>(GetParam()); }
    bool withSnapshot() const { return std::get<1>(GetParam()); }

    PrefsTestDir dir_;
    // Must stay declared after dir_: members are initialised in declaration order, and this one
    // calls dir_.file().
    const std::string path_ = dir_.file("prefs.sqlite3");
};

// Builds a store at level 5, optionally snapshots it, writes level 6, then damages the closed file
// and opens it again. The damaged bytes must survive under a new name, and the values must come
// from the snapshot plus the journal, or be gone altogether.
TEST_P(DamagedFileTest, IsKeptAsideAndReplacedBySnapshotOrDefaults) {
    {
        auto store = engine::OpenSqlitePrefs(path_);
        FillWithProgress(*store, 5);
        if (withSnapshot()) store->Milestone();
    }
    // Written after the snapshot: lost with the damaged file, but still in the journal beside it.
    engine::OpenSqlitePrefs(path_)->SetInt("lv", 6);
    // Checks the setup: without Milestone(), closing a store leaves no snapshot, so the two
    // variants really differ.
    ASSERT_EQ(fs::exists(path_ + ".snapshot"), withSnapshot());
    damage().apply(path_);
    // Read before the store opens, since opening moves the file away and puts a new one in its
    // place.
    const std::string damagedBytes = ReadBytes(path_);

    testing::internal::CaptureStderr();
    auto store = engine::OpenSqlitePrefs(path_);
    const std::string log = testing::internal::GetCapturedStderr();

    // Only the case without a snapshot is quiet. With one beside it, an empty file counts as lost
    // progress and goes through the full recovery below.
    if (!withSnapshot() && std::string(damage().name) == "CutToNothing") {
        // An empty file with nothing to restore is simply a new store.
        EXPECT_EQ(log, "");
        EXPECT_EQ(store->GetInt("lv", -1), -1);
        return;
    }
    EXPECT_EQ(CountLines(log), 1u) << log;
    EXPECT_NE(log.find("prefs: " + path_ + " "), std::string::npos) << log;
    const std::vector<std::string> kept = FilesStartingWith(dir_.dir(), "prefs.sqlite3.corrupt-");
    // Fatal on purpose, because the lines below index kept[0].
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(log.find("moved it to " + kept[0]), std::string::npos) << log;
    EXPECT_EQ(ReadBytes(kept[0]), damagedBytes);
    if (withSnapshot()) {
        EXPECT_NE(log.find("restored the snapshot"), std::string::npos) << log;
        EXPECT_NE(log.find("with the 1 later writes its journal holds"), std::string::npos) << log;
        // The snapshot gives 5 and the single journal write made after it gives 6, which is why
        // the log line counts 1 later write.
        EXPECT_EQ(store->GetInt("lv"), 6);
        EXPECT_EQ(store->GetString("monsterId"), "白泽");
        // The last key written, with 199 % 26 = 17 and so the letter 'r', shows that the restore
        // reached the end of the snapshot.
        EXPECT_EQ(store->GetString("skill199"), std::string(60, 'a' + 199 % 26));
    } else {
        EXPECT_NE(log.find("empty"), std::string::npos) << log;
        // The journal's level 6 is not brought back by itself: with no snapshot to lay it on, the
        // store starts empty.
        EXPECT_FALSE(store->HasKey("lv"));
        EXPECT_FALSE(store->HasKey("monsterId"));
    }

    // The replacement is a working store.
    store->SetInt("lv", 9);
    // Closes the old store before the next open; assigning directly would open the second one
    // while the first still held the file.
    store.reset();
    testing::internal::CaptureStderr();
    store = engine::OpenSqlitePrefs(path_);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(store->GetInt("lv"), 9);
}

// Pairs every damage with both flag values and gives names such as CutInHalfWithSnapshot.
INSTANTIATE_TEST_SUITE_P(Damages, DamagedFileTest,
                         testing::Combine(testing::ValuesIn(kDamages), testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "WithSnapshot" : "WithoutSnapshot");
                         });

// With both sources of values ruined, one log line has to cover both, and each file is kept under
// its own prefix.
TEST(SqlitePrefs, DamagedSnapshotIsKeptAsideTooAndTheStoreStartsEmpty) {
    PrefsTestDir dir;
    const std::string path = dir.file("prefs.sqlite3");
    {
        auto store = engine::OpenSqlitePrefs(path);
        store->SetInt("lv", 5);
        store->Milestone();
    }
    WriteBytes(path, "not a database at all, just words");
    WriteBytes(path + ".snapshot", std::string(8192, 'x'));

    testing::internal::CaptureStderr();
    auto store = engine::OpenSqlitePrefs(path);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(CountLines(log), 1u) << log;
    EXPECT_NE(log.find("snapshot"), std::string::npos) << log;
    EXPECT_FALSE(store->HasKey("lv"));
    EXPECT_EQ(FilesStartingWith(dir.dir(), "prefs.sqlite3.corrupt-").size(), 1u);
    EXPECT_EQ(FilesStartingWith(dir.dir(), "prefs.sqlite3.snapshot.corrupt-").size(), 1u);
}

TEST(SqlitePrefs, MilestoneReplacesTheSnapshotWithTheLatestValues) {
    PrefsTestDir dir;
    const std::string path = dir.file("prefs.sqlite3");
    {
        auto store = engine::OpenSqlitePrefs(path);
        store->SetInt("lv", 1);
        store->Milestone();
        store->SetInt("lv", 2);
        store->SetString("monsterId", "饕餮");
        store->Milestone();
    }
    EXPECT_FALSE(fs::exists(path + ".snapshot.tmp"));
    // Open a copy, so the snapshot itself stays untouched.
    fs::copy_file(path + ".snapshot", dir.file("copy.sqlite3"));
    // The copy has neither journal nor snapshot under its own name, so these values can only come
    // from the copied file.
    auto copy = engine::OpenSqlitePrefs(dir.file("copy.sqlite3"));
    EXPECT_EQ(copy->GetInt("lv"), 2);
    EXPECT_EQ(copy->GetString("monsterId"), "饕餮");
}

// What a kill while a damaged file was being replaced leaves behind: the new file not yet there, or
// there with its table but not yet its values. The snapshot still holds the progress.
const std::vector<Damage> kCutShortRebuilds = {
    {"Missing",
     [](const std::string& p) {
         // The log and its index go with the file, but the snapshot stays. Removing a file that is
         // not there is no error.
         for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(p + suffix);
     }},
    {"TableWithoutValues",
     [](const std::string& p) {
         // Clears the old store first, or CREATE TABLE would fail on the table already there.
         for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(p + suffix);
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
         ASSERT_EQ(sqlite3_exec(db,
                                "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, "
                                "kind INTEGER NOT NULL, value) WITHOUT ROWID",
                                nullptr, nullptr, nullptr),
                   SQLITE_OK);
         sqlite3_close(db);
     }},
};

TEST(SqlitePrefs, ARebuildCutShortIsRestoredFromTheSnapshot) {
    for (const Damage& cut : kCutShortRebuilds) {
        PrefsTestDir dir;
        const std::string path = dir.file("prefs.sqlite3");
        {
            auto store = engine::OpenSqlitePrefs(path);
            FillWithProgress(*store, 5);
            store->Milestone();
        }
        cut.apply(path);
        testing::internal::CaptureStderr();
        auto store = engine::OpenSqlitePrefs(path);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(CountLines(log), 1u) << cut.name << ": " << log;
        EXPECT_NE(log.find("restored the snapshot"), std::string::npos) << cut.name << ": " << log;
        EXPECT_EQ(store->GetInt("lv"), 5) << cut.name;
        EXPECT_EQ(store->GetString("monsterId"), "白泽") << cut.name;
        store.reset();
        testing::internal::CaptureStderr();
        // The temporary store closes at the end of this statement, so the silence checked next
        // covers closing as well. It also shows that the restored values reached the file and the
        // recovery does not repeat.
        EXPECT_EQ(engine::OpenSqlitePrefs(path)->GetInt("lv"), 5) << cut.name;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << cut.name;
    }
}

// An empty table beside a snapshot means a rebuild cut short only if the snapshot holds values;
// here it is empty too, so nothing may be reported or moved.
TEST(SqlitePrefs, AStoreThatNeverHeldValuesOpensQuietly) {
    // A run that writes nothing still takes its closing snapshot; that is no reason to recover.
    PrefsTestDir dir;
    const std::string path = dir.file("prefs.sqlite3");
    engine::OpenSqlitePrefs(path)->Milestone();
    for (int i = 0; i < 2; ++i) {
        testing::internal::CaptureStderr();
        engine::OpenSqlitePrefs(path).reset();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
    EXPECT_TRUE(FilesStartingWith(dir.dir(), "prefs.sqlite3.corrupt-").empty());
}

TEST(SqlitePrefs, AWriteThatFailedIsCommittedOnceWritingWorksAgain) {
    PrefsTestDir dir;
    const std::string path = dir.file("prefs.sqlite3");
    auto store = engine::OpenSqlitePrefs(path);
    store->SetInt("lv", 1);
    // The first value must be in the file before the lock is taken, so that only the second one is
    // left waiting.
    ASSERT_TRUE(Eventually([&] { return IntInTheFile(path, "lv") == 1; }));
    // Another program holds the file's write lock longer than the store waits for it.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // It waits its turn: the store's worker may be checkpointing just then.
    sqlite3_busy_timeout(other, 10000);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    testing::internal::CaptureStderr();
    store->SetInt("lv", 2);
    EXPECT_EQ(store->GetInt("lv"), 2);  // the session goes on with it
    // Polled, because SetInt returns before the failure is known: it shows only after the store
    // has given up waiting for the lock.
    EXPECT_TRUE(Eventually([&] { return !store->SaveState().stored; }));
    EXPECT_EQ(store->SaveState().problem, engine::PrefsProblem::Locked) << store->SaveState().reason;
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    store->SetInt("exp", 30);  // any later write tries again
    EXPECT_TRUE(Eventually([&] { return store->SaveState().stored; }));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("could not write \"lv\""), std::string::npos) << log;
    EXPECT_NE(log.find("works again"), std::string::npos) << log;
    // Killed now, the game would keep both values: they are committed, not only cached.
    EXPECT_EQ(IntInTheFile(path, "lv"), 2);
    EXPECT_EQ(IntInTheFile(path, "exp"), 30);
}

// Three recoveries in quick succession must each find an unused name, or a later one would
// overwrite the evidence of an earlier one.
TEST(SqlitePrefs, ARepeatedRecoveryKeepsEveryDamagedFile) {
    PrefsTestDir dir;
    const std::string path = dir.file("prefs.sqlite3");
    for (int i = 0; i < 3; ++i) {
        WriteBytes(path, "garbage number " + std::to_string(i) + std::string(5000, '#'));
        testing::internal::CaptureStderr();
        engine::OpenSqlitePrefs(path).reset();
        // Called only to end the capture; the text itself does not matter here.
        testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(FilesStartingWith(dir.dir(), "prefs.sqlite3.corrupt-").size(), 3u);
}

TEST(SqlitePrefs, CreatesMissingFolders) {
    PrefsTestDir dir;
    const std::string path = dir.file("a/b/c/prefs.sqlite3");
    // The temporary store is destroyed at the end of the statement, so it is closed before the
    // next line opens the path again.
    engine::OpenSqlitePrefs(path)->SetInt("lv", 3);
    EXPECT_EQ(engine::OpenSqlitePrefs(path)->GetInt("lv"), 3);
}

TEST(SqlitePrefs, AFolderThatCannotBeMadeThrowsNamingIt) {
    PrefsTestDir dir;
    // A plain file in the folder's place makes creation fail for every user, root included, so
    // this test needs no change of user.
    WriteBytes(dir.file("occupied"), "a file where the folder should be");
    const std::string path = dir.file("occupied/eggborn/prefs.sqlite3");
    try {
        engine::OpenSqlitePrefs(path);
        FAIL() << "expected std::runtime_error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(dir.file("occupied/eggborn")), std::string::npos) << e.what();
    }
}

TEST(SqlitePrefs, AFolderThatCannotBeWrittenThrowsNamingIt) {
    // Root ignores permission bits, so the check has to run as another user; when run as root
    // without a "nobody" account there is none to switch to.
    if (geteuid() == 0 && !getpwnam("nobody")) GTEST_SKIP() << "no unprivileged user to run as";
    PrefsTestDir dir;
    // Mode 0555 still lets the folder be listed and entered, so what is refused is creating files
    // in it.
    ASSERT_EQ(chmod(dir.dir().c_str(), 0555), 0);
    // The result tells the outcomes apart: 0 when the error names the folder, 2 when it does not,
    // 1 when the store opened without an error.
    EXPECT_EQ(RunAsOrdinaryUser([&] {
                  try {
                      engine::OpenSqlitePrefs(dir.file("prefs.sqlite3"));
                  } catch (const std::runtime_error& e) {
                      return std::string(e.what()).find(dir.dir()) != std::string::npos ? 0 : 2;
                  }
                  return 1;
              }),
              0);
}

}  // namespace
