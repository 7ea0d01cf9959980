// The SQLite store when the disk, not the file, is the problem: full disks, locks, permissions, a
// damaged log, a folder where the file should be, bursts of writes, and kills at any moment. Nothing
// sound is ever moved aside, nothing written is lost, and a value that is not on the disk never looks
// stored.
#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/prefs/PrefStore.h"
#include "platform/prefs/PrefsTestDir.h"
#include "platform/prefs/SmallDisk.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> FilesContaining(const std::string& dir, const std::string& part) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(part) != std::string::npos)
            found.push_back(entry.path().string());
    std::sort(found.begin(), found.end());
    return found;
}

// Progress worth keeping: a snapshot of level 5, then level 6 written after it, so a store that falls
// back to the snapshot shows as level 5.
void PlayToLevelSixAfterASnapshot(const std::string& path) {
    auto store = engine::OpenSqlitePrefs(path);
    store->SetInt("lv", 5);
    store->SetString("monsterId", "白泽");
    for (int i = 0; i < 40; ++i) store->SetString("skill" + std::to_string(i), std::string(40, 'a' + i % 26));
    store->Milestone();
    store.reset();
    engine::OpenSqlitePrefs(path)->SetInt("lv", 6);
}

TEST(SqlitePrefsResources, AFullDiskAtStartMovesNothingAndTheValuesWaitForRoom) {
    if (!SmallDisk::Unavailable().empty()) GTEST_SKIP() << SmallDisk::Unavailable();
    SmallDisk disk(512);
    const std::string path = disk.file("prefs.sqlite3");
    PlayToLevelSixAfterASnapshot(path);
    const std::string bytes = ReadBytes(path);
    disk.Fill();

    testing::internal::CaptureStderr();
    auto store = engine::OpenSqlitePrefs(path);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(FilesContaining(disk.dir(), ".corrupt-").empty()) << log;
    EXPECT_EQ(ReadBytes(path), bytes);
    EXPECT_EQ(store->GetInt("lv"), 6) << log;  // not the snapshot's 5
    EXPECT_EQ(store->GetString("monsterId"), "白泽");
    EXPECT_LE(CountLines(log), 1u) << log;

    store->SetInt("lv", 7);
    store->SetString("monsterId", "麒麟");
    EXPECT_EQ(store->GetInt("lv"), 7);  // the session goes on with it
    const engine::PrefsSaveState full = store->SaveState();
    EXPECT_FALSE(full.stored);
    EXPECT_EQ(full.problem, engine::PrefsProblem::DiskFull) << full.reason;
    EXPECT_FALSE(full.reason.empty());

    disk.Free();
    store->SetInt("exp", 30);  // the first write with room takes every waiting value with it
    EXPECT_TRUE(store->SaveState().stored) << store->SaveState().reason;
    store.reset();
    store = engine::OpenSqlitePrefs(path);
    EXPECT_EQ(store->GetInt("lv"), 7);
    EXPECT_EQ(store->GetString("monsterId"), "麒麟");
    EXPECT_EQ(store->GetInt("exp"), 30);
    EXPECT_EQ(store->GetString("skill39"), std::string(40, 'a' + 39 % 26));
}

TEST(SqlitePrefsResources, AFullDiskMidPlayKeepsTheWritesUntilThereIsRoom) {
    if (!SmallDisk::Unavailable().empty()) GTEST_SKIP() << SmallDisk::Unavailable();
    SmallDisk disk(512);
    const std::string path = disk.file("prefs.sqlite3");
    auto store = engine::OpenSqlitePrefs(path);
    store->SetInt("lv", 1);
    EXPECT_TRUE(store->SaveState().stored);
    ASSERT_TRUE(Eventually([&] { return IntInTheFile(path, "lv") == 1; }));
    disk.Fill();
    testing::internal::CaptureStderr();
    // Enough values that they cannot all fit in what the log had room for.
    for (int i = 0; i < 60; ++i) store->SetString("item" + std::to_string(i), std::string(500, 'x'));
    store->SetInt("lv", 2);
    store->Save();
    store->Milestone();
    EXPECT_TRUE(Eventually([&] { return !store->SaveState().stored; }));
    EXPECT_EQ(store->SaveState().problem, engine::PrefsProblem::DiskFull) << store->SaveState().reason;
    disk.Free();
    store->Save();  // a save with room writes what waits, with no new value of its own
    EXPECT_TRUE(Eventually([&] { return store->SaveState().stored; })) << store->SaveState().reason;
    const std::string log = testing::internal::GetCapturedStderr();
    // One line when writing stops working and one when it works again, whatever the writes between;
    // the worker may add one for a checkpoint and one for a snapshot the full disk refused.
    auto count = [&](const std::string& part) {
        std::size_t n = 0;
        for (std::size_t at = log.find(part); at != std::string::npos; at = log.find(part, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("could not write ") - count("could not write the snapshot"), 1u) << log;
    EXPECT_EQ(count("works again; every value is stored"), 1u) << log;
    EXPECT_LE(CountLines(log), 4u) << log;
    store.reset();
    store = engine::OpenSqlitePrefs(path);
    EXPECT_EQ(store->GetInt("lv"), 2);
    EXPECT_EQ(store->GetString("item59"), std::string(500, 'x'));
}

// Another program holds the file: nothing can be read, so the start stops with a clear message and
// leaves every file as it was.
TEST(SqlitePrefsResources, AFileLockedByAnotherProgramStopsTheStartAndMovesNothing) {
    PrefsTestDir dir;
    const std::string path = dir.file("prefs.sqlite3");
    PlayToLevelSixAfterASnapshot(path);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        const bool locked = sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr,
                                         nullptr, nullptr) == SQLITE_OK;
        char c = locked ? 'y' : 'n';
        (void)!write(ready[1], &c, 1);
        pause();
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    try {
        engine::OpenSqlitePrefs(path);
        ADD_FAILURE() << "expected std::runtime_error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("locked"), std::string::npos) << e.what();
    }
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_TRUE(FilesContaining(dir.dir(), ".corrupt-").empty());
    EXPECT_EQ(engine::OpenSqlitePrefs(path)->GetInt("lv"), 6);
}

struct PermissionCase {
    const char* name;
    mode_t mode;
    bool runsOn;  // the values can be read: the store opens with them, its writes wait in memory
};

TEST(SqlitePrefsResources, AFileWithoutPermissionIsNeverMoved) {
    if (geteuid() == 0 && !getpwnam("nobody")) GTEST_SKIP() << "no unprivileged user to run as";
    const PermissionCase cases[] = {{"ReadOnly", 0444, true}, {"Unreadable", 0, false}};
    for (const PermissionCase& c : cases) {
        SCOPED_TRACE(c.name);
        PrefsTestDir dir;
        const std::string path = dir.file("prefs.sqlite3");
        PlayToLevelSixAfterASnapshot(path);
        ASSERT_EQ(chmod(dir.dir().c_str(), 0777), 0);
        ASSERT_EQ(chmod((path + ".snapshot").c_str(), 0644), 0);
        ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
        const int status = RunAsOrdinaryUser([&] {
            std::unique_ptr<engine::PrefStore> store;
            try {
                store = engine::OpenSqlitePrefs(path);
            } catch (const std::runtime_error& e) {
                const bool named = std::string(e.what()).find(path) != std::string::npos;
                return !c.runsOn && named ? 0 : 10;
            }
            if (!c.runsOn) return 11;
            if (store->GetInt("lv") != 6) return 12;
            store->SetInt("lv", 7);
            if (store->GetInt("lv") != 7) return 13;
            const engine::PrefsSaveState state = store->SaveState();
            if (state.stored || state.problem != engine::PrefsProblem::NoPermission) return 14;
            return 0;
        });
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(FilesContaining(dir.dir(), ".corrupt-").empty());
        ASSERT_EQ(chmod(path.c_str(), 0644), 0);
        EXPECT_EQ(engine::OpenSqlitePrefs(path)->GetInt("lv"), 6);
    }
}

TEST(SqlitePrefsResources, AFolderNamedAsTheFileIsLeftAsItIs) {
    PrefsTestDir dir;
    const std::string path = dir.file("prefs.sqlite3");
    fs::create_directories(path);
    WriteBytes(path + "/notes.txt", "the player's own notes");
    try {
        engine::OpenSqlitePrefs(path);
        ADD_FAILURE() << "expected std::runtime_error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("folder"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(ReadBytes(path + "/notes.txt"), "the player's own notes");
    EXPECT_TRUE(FilesContaining(dir.dir(), ".corrupt-").empty());
}

// A store killed with its values only in the log, then the log damaged as a bad sector or a stray
// write would. A damaged log is copied aside before anything opens it; a log whose last frame was
// cut short (a kill in the middle of a write) is no damage.
struct LogDamage {
    const char* name;
    bool damaged;
    std::function<void(std::string& wal)> apply;
};

const std::vector<LogDamage> kLogDamages = {
    {"HeaderGarbage", true,
     [](std::string& w) {
         for (int i = 0; i < 32; ++i) w[i] = static_cast<char>(i * 37);
     }},
    {"FirstFrameGarbage", true,
     [](std::string& w) {
         for (int i = 32 + 24; i < 32 + 24 + 4096; i += 5) w[i] = static_cast<char>(i);
     }},
    {"LastFrameCutShort", false, [](std::string& w) { w.resize(w.size() - 100); }},
};

TEST(SqlitePrefsResources, ADamagedLogIsCopiedAsideBeforeTheStoreOpens) {
    for (const LogDamage& damage : kLogDamages) {
        SCOPED_TRACE(damage.name);
        PrefsTestDir dir;
        const std::string path = dir.file("prefs.sqlite3");
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Each value in a commit of its own, so the log holds a frame per value; the store's own
            // worker would gather writes into fewer commits.
            auto store = engine::OpenSqlitePrefs(path);
            store->SetInt("k0", 0);
            if (!Eventually([&] { return IntInTheFile(path, "k0") == 0; })) _exit(2);
            sqlite3* db = nullptr;
            if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) _exit(3);
            sqlite3_busy_timeout(db, 10000);  // the store's worker may be checkpointing
            for (int i = 1; i < 8; ++i) {
                const std::string sql = "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES('k" +
                                        std::to_string(i) + "', 0, " + std::to_string(i) + ")";
                if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) _exit(4);
            }
            kill(getpid(), SIGKILL);
            _exit(0);
        }
        ASSERT_EQ(waitpid(child, nullptr, 0), child);
        std::string wal = ReadBytes(path + "-wal");
        ASSERT_GT(wal.size(), 3u * 4120u);
        damage.apply(wal);
        WriteBytes(path + "-wal", wal);

        testing::internal::CaptureStderr();
        auto store = engine::OpenSqlitePrefs(path);
        const std::string log = testing::internal::GetCapturedStderr();
        const std::vector<std::string> copies = FilesContaining(dir.dir(), "-wal.corrupt-");
        if (!damage.damaged) {
            EXPECT_EQ(log, "");
            EXPECT_TRUE(copies.empty());
            EXPECT_EQ(store->GetInt("k6", -1), 6);  // only the cut-short last write is gone
            continue;
        }
        EXPECT_EQ(CountLines(log), 1u) << log;
        ASSERT_EQ(copies.size(), 1u) << log;
        EXPECT_NE(log.find(copies[0]), std::string::npos) << log;
        EXPECT_EQ(ReadBytes(copies[0]), wal);
        EXPECT_TRUE(FilesContaining(dir.dir(), "sqlite3.corrupt-").empty());  // the file itself is sound
        store->SetInt("lv", 1);
        store.reset();
        EXPECT_EQ(engine::OpenSqlitePrefs(path)->GetInt("lv"), 1);
    }
}

TEST(SqlitePrefsResources, EveryLogLineIsOneLine) {
    // A folder name with a line break in it, and a file that is garbage: the recovery's line names both.
    PrefsTestDir dir;
    const std::string folder = dir.file("saves\nof player");
    fs::create_directories(folder);
    const std::string path = folder + "/prefs.sqlite3";
    WriteBytes(path, std::string(9000, '\n'));
    testing::internal::CaptureStderr();
    engine::OpenSqlitePrefs(path).reset();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(CountLines(log), 1u) << log;
    EXPECT_EQ(log.back(), '\n');
}

TEST(SqlitePrefsResources, AnIntegrityMessageOfManyLinesIsLoggedAsOne) {
    PrefsTestDir dir;
    const std::string path = dir.file("prefs.sqlite3");
    {
        auto store = engine::OpenSqlitePrefs(path);
        for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'v'));
    }
    // Two pages the file says it has but nothing uses: the check reports each on a line of its own,
    // after a line naming the database.
    std::string bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size() % 4096, 0u);
    const std::uint32_t pages = static_cast<std::uint32_t>(bytes.size() / 4096) + 2;
    for (int i = 0; i < 4; ++i) bytes[28 + i] = static_cast<char>(pages >> (24 - 8 * i));
    bytes += std::string(2 * 4096, '\0');
    WriteBytes(path, bytes);
    testing::internal::CaptureStderr();
    engine::OpenSqlitePrefs(path).reset();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(CountLines(log), 1u) << log;
    EXPECT_NE(log.find("is never used"), std::string::npos) << log;
}

TEST(SqlitePrefsResources, ABurstOfWritesKeepsTheLogSmall) {
    PrefsTestDir dir;
    const std::string path = dir.file("prefs.sqlite3");
    auto store = engine::OpenSqlitePrefs(path);
    std::uintmax_t largest = 0;
    std::error_code ec;
    constexpr int kWrites = 60000;  // about 240 MB of log frames
    for (int i = 0; i < kWrites; ++i) {
        store->SetInt("coin", i);
        if (i % 50 == 0) largest = std::max(largest, fs::file_size(path + "-wal", ec));
    }
    // The log is emptied past 4 MB; what it grows by meanwhile is what the burst writes while the
    // worker's checkpoint flushes the disk.
    EXPECT_LE(largest, 40u << 20);
    EXPECT_EQ(store->GetInt("coin"), kWrites - 1);
}

// The game killed at random moments while it writes, saves and takes snapshots: every write it was
// told was done is there at the next start, and the start is quiet.
TEST(SqlitePrefsResources, KillsAtRandomMomentsLoseNoAcknowledgedWrite) {
    PrefsTestDir dir;
    const std::string path = dir.file("prefs.sqlite3");
    std::mt19937 random(15);
    int written = -1;
    for (int round = 0; round < 12; ++round) {
        int acks[2];
        ASSERT_EQ(pipe(acks), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(acks[0]);
            auto store = engine::OpenSqlitePrefs(path);
            for (int n = store->GetInt("n", -1) + 1;; ++n) {
                store->SetString("note" + std::to_string(n % 50), "written at " + std::to_string(n));
                store->SetInt("n", n);
                if (n % 7 == 0) store->Save();
                if (n % 40 == 0) store->Milestone();
                if (write(acks[1], &n, sizeof n) != sizeof n) _exit(1);
            }
        }
        close(acks[1]);
        // The kill comes after a random number of acknowledged writes, a random moment later: the
        // child goes on writing, saving and taking snapshots meanwhile, so it dies anywhere in them,
        // however slowly a busy machine runs it. Every fourth round it dies while it starts.
        const int acksBeforeKill = round % 4 == 3 ? 0 : std::uniform_int_distribution<int>(10, 60)(random);
        bool writing = true;
        for (int seen = 0; writing && seen < acksBeforeKill; ++seen) {
            pollfd ready{acks[0], POLLIN, 0};
            int n = 0;
            writing = poll(&ready, 1, 60000) == 1 && read(acks[0], &n, sizeof n) == sizeof n;
            if (writing) written = n;
        }
        if (writing) usleep(std::uniform_int_distribution<int>(0, 20000)(random));
        kill(child, SIGKILL);
        ASSERT_EQ(waitpid(child, nullptr, 0), child);
        ASSERT_TRUE(writing) << "round " << round << ": the child stopped acknowledging writes";
        int n = 0;
        while (read(acks[0], &n, sizeof n) == sizeof n) written = n;
        close(acks[0]);

        testing::internal::CaptureStderr();
        auto store = engine::OpenSqlitePrefs(path);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "round " << round;
        const int stored = store->GetInt("n", -1);
        // The child may have written one more than it could report.
        EXPECT_GE(stored, written) << "round " << round;
        EXPECT_EQ(store->GetString("note" + std::to_string(written % 50)),
                  "written at " + std::to_string(written))
            << "round " << round;
        written = stored;
    }
    EXPECT_GT(written, 100);
    EXPECT_TRUE(FilesContaining(dir.dir(), ".corrupt-").empty());
}

}  // namespace
