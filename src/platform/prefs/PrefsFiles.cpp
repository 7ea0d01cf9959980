#include "platform/prefs/PrefsFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <stdexcept>

namespace engine::prefs_files {

namespace fs = std::filesystem;

namespace {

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

bool Exists(const std::string& p) {
    struct stat st;
    return lstat(p.c_str(), &st) == 0;
}

}  // namespace

std::string UtcStamp() { return FormatUtc(std::time(nullptr), "%Y%m%dT%H%M%SZ"); }

void EnsureWritableFolder(const std::string& file) {
    const std::string folder = FolderOf(file);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) throw std::runtime_error("prefs: cannot create the folder " + folder + ": " + ec.message());
    if (!fs::is_directory(folder, ec)) throw std::runtime_error("prefs: " + folder + " is not a folder");
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        throw std::runtime_error("prefs: the folder " + folder +
                                 " cannot be written: " + std::strerror(errno));
}

std::string MoveAside(const std::string& file) {
    const std::string base = file + ".corrupt-" + UtcStamp();
    std::string target = base;
    for (int n = 2; Exists(target) || Exists(target + "-wal") || Exists(target + "-shm"); ++n)
        target = base + "-" + std::to_string(n);
    if (std::rename(file.c_str(), target.c_str()) != 0)
        throw std::runtime_error("prefs: cannot move " + file + " aside to " + target + ": " +
                                 std::strerror(errno));
    // The companions belong to the damaged file; leaving a -wal behind would replay it into the new one.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string from = file + suffix;
        if (Exists(from) && std::rename(from.c_str(), (target + suffix).c_str()) != 0)
            throw std::runtime_error("prefs: cannot move " + from + " aside to " + target + suffix + ": " +
                                     std::strerror(errno));
    }
    SyncFolderOf(file);
    return target;
}

bool SyncFile(const std::string& file) {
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
    if (stat(file.c_str(), &st) != 0) return {};
    return FormatUtc(st.st_mtime, "%Y-%m-%d %H:%M:%S UTC");
}

}  // namespace engine::prefs_files
