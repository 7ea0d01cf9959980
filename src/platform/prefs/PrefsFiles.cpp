/*
 * Keeps damaged preference files under fresh names and makes file changes survive a power cut.
 * Setting a file aside picks a free name first, then renames or copies, then flushes the folder so
 * the new entry lasts. The functions share no state, and failures that put kept data in doubt
 * throw, while flushing and time lookups report quietly through their results or not at all.
 * Snapshot() in the checkpointer relies on the order SyncFile, rename, SyncFolderOf.
 */
#include "platform/prefs/PrefsFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <stdexcept>

namespace engine::prefs_files {

namespace fs = std::filesystem;

namespace {

// A bare name such as "prefs.sqlite3" has an empty parent, which could be neither created nor
// opened, so it becomes ".".
std::string FolderOf(const std::string& file) {
    fs::path parent = fs::path(file).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

std::string FormatUtc(std::time_t t, const char* format) {
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[64];
    std::size_t n = std::strftime(buf, sizeof buf, format, &tm);
    return std::string(buf, n);
}

// lstat makes a dangling symlink count as taken; stat would report that name as free.
bool Exists(const std::string& p) {
    struct stat st;
    return lstat(p.c_str(), &st) == 0;
}

std::string FreeAsideName(const std::string& file);

}  // namespace

std::string UtcStamp() { return FormatUtc(std::time(nullptr), "%Y%m%dT%H%M%SZ"); }

void EnsureWritableFolder(const std::string& file) {
    const std::string folder = FolderOf(file);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) throw std::runtime_error("prefs: cannot create the folder " + folder + ": " + ec.message());
    if (!fs::is_directory(folder, ec)) throw std::runtime_error("prefs: " + folder + " is not a folder");
    // Adding or renaming entries in a folder needs search permission (X_OK) as well as write
    // permission.
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        throw std::runtime_error("prefs: the folder " + folder +
                                 " cannot be written: " + std::strerror(errno));
}

namespace {

std::string FreeAsideName(const std::string& file) {
    const std::string base = file + ".corrupt-" + UtcStamp();
    std::string target = base;
    // Stamps have one-second resolution, so a second file set aside within that second gets "-2",
    // the next "-3". The check matters because rename() silently replaces an existing target.
    for (int n = 2; Exists(target) || Exists(target + "-wal") || Exists(target + "-shm"); ++n)
        target = base + "-" + std::to_string(n);
    return target;
}

}  // namespace

std::string MoveAside(const std::string& file) {
    struct stat st;
    // A symlink passes and is itself renamed, leaving its target in place. A missing file also
    // passes, and rename() then reports it.
    if (lstat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
        throw std::runtime_error("prefs: " + file + " is not a file; it was left as it is");
    const std::string target = FreeAsideName(file);
    if (std::rename(file.c_str(), target.c_str()) != 0)
        throw std::runtime_error("prefs: cannot move " + file + " aside to " + target + ": " +
                                 std::strerror(errno));
    // The companions belong to the damaged file; leaving a -wal behind would replay it into the new one.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        // The suffix goes after the new name, so SQLite still finds the log beside the moved
        // database.
        const std::string from = file + suffix;
        if (Exists(from) && std::rename(from.c_str(), (target + suffix).c_str()) != 0)
            throw std::runtime_error("prefs: cannot move " + from + " aside to " + target + suffix + ": " +
                                     std::strerror(errno));
    }
    SyncFolderOf(file);
    return target;
}

std::string CopyAside(const std::string& file) {
    const std::string target = FreeAsideName(file);
    std::error_code ec;
    fs::copy_file(file, target, fs::copy_options::none, ec);
    if (ec || !SyncFile(target) || fs::file_size(file, ec) != fs::file_size(target, ec)) {
        // A failed flush leaves `ec` clear, so it gets the same wording as a size mismatch.
        std::string why = ec ? ec.message() : std::string("the copy is incomplete");
        throw std::runtime_error("prefs: cannot keep a copy of " + file + " as " + target + ": " + why +
                                 "; nothing was changed");
    }
    SyncFolderOf(target);
    return target;
}

// The line is built whole and written in one call, so lines from the game's and the worker's
// threads don't mix.
void LogLine(const std::string& line) {
    std::string text;
    text.reserve(line.size() + 1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        // As signed chars, UTF-8 bytes from 0x80 up would be negative, pass the `< 0x20` test and
        // turn into spaces.
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (c == '\n' || c == '\r') {
            // A run of breaks is one joint.
            while (i + 1 < line.size() && (line[i + 1] == '\n' || line[i + 1] == '\r')) ++i;
            text += "; ";
        } else {
            text += c < 0x20 || c == 0x7f ? ' ' : static_cast<char>(c);
        }
    }
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
}

bool SyncFile(const std::string& file) {
    // fsync covers the file's data whichever descriptor wrote it, so a read-only one opened
    // afterwards is enough.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void SyncFolderOf(const std::string& file) {
    int fd = ::open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string ModifiedUtc(const std::string& file) {
    struct stat st;
    // stat follows a symlink, so the time is that of the file it points to.
    if (stat(file.c_str(), &st) != 0) return {};
    return FormatUtc(st.st_mtime, "%Y-%m-%d %H:%M:%S UTC");
}

}  // namespace engine::prefs_files
