#pragma once
// A fresh folder under the test temp folder per test, removed afterwards.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

class PrefsTestDir {
  public:
    PrefsTestDir() {
        std::string pattern = testing::TempDir() + "eggborn-prefs-XXXXXX";
        char* made = mkdtemp(pattern.data());
        EXPECT_NE(made, nullptr);
        dir_ = pattern;
    }
    ~PrefsTestDir() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const std::string& dir() const { return dir_; }
    std::string file(const std::string& name) const { return dir_ + "/" + name; }

  private:
    std::string dir_;
};

// The store's worker commits on its own time: waits up to 10 s for `done`; whether it came.
template <class F>
bool Eventually(F&& done) {
    for (int i = 0; i < 1000; ++i) {
        if (done()) return true;
        usleep(10000);
    }
    return done();
}

// Reads `key` from the file itself, as a game killed now would find it (-1 when it is not there).
inline int IntInTheFile(const std::string& path, const char* key) {
    sqlite3* reader = nullptr;
    int value = -1;
    if (sqlite3_open_v2(path.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(reader, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int(stmt, 0);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(reader);
    return value;
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::size_t CountLines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

// Permissions do not bind root, so these checks run in a child that becomes an ordinary user.
// Returns the child's exit status; `check` returns 0 when all is well.
inline int RunAsOrdinaryUser(const std::function<int()>& check) {
    uid_t uid = geteuid();
    if (uid == 0) {
        const passwd* nobody = getpwnam("nobody");
        if (!nobody) return -1;
        uid = nobody->pw_uid;
    }
    pid_t child = fork();
    if (child < 0) return -2;
    if (child == 0) {
        if (uid != geteuid() && setuid(uid) != 0) _exit(100);
        try {
            _exit(check());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            _exit(101);
        } catch (...) {
            _exit(101);
        }
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -3;
    return WEXITSTATUS(status);
}
