#pragma once
// A folder on a RAM disk of a few hundred KiB, for running a store out of space. Mounting needs root:
// the test program moves into a mount namespace of its own before main() (below), so the
// disk is unmounted with the program however it ends and nothing shows outside it. Where that is not
// allowed, Available() says why and the test skips with that message.
#include <fcntl.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace small_disk {
// Runs before main(), while the program has one thread (a namespace cannot be left by one thread).
inline std::string MakePrivateMounts() {
    if (unshare(CLONE_NEWNS) != 0)
        return std::string("cannot make a mount namespace (") + std::strerror(errno) +
               "); a small disk needs root";
    // Mounts made here must not reach the machine's own namespace.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("cannot make mounts private (") + std::strerror(errno) + ")";
    return {};
}
inline const std::string g_unavailable = MakePrivateMounts();
}  // namespace small_disk

class SmallDisk {
  public:
    // "" when small disks can be made here, else the reason they cannot.
    static const std::string& Unavailable() { return small_disk::g_unavailable; }

    explicit SmallDisk(std::size_t kib = 512);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    const std::string& dir() const { return dir_; }
    std::string file(const std::string& name) const { return dir_ + "/" + name; }

    // Takes every free byte (a filler file grown until the disk says it is full).
    void Fill();
    // Gives the filler's bytes back.
    void Free();

  private:
    std::string dir_;
    bool mounted_ = false;
};

inline SmallDisk::SmallDisk(std::size_t kib) {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/eggborn-small-disk-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    if (!small_disk::g_unavailable.empty()) return;
    const std::string options = "size=" + std::to_string(kib) + "k,mode=0777";
    mounted_ = mount("tmpfs", dir_.c_str(), "tmpfs", 0, options.c_str()) == 0;
    if (!mounted_)
        throw std::runtime_error(std::string("cannot mount a small disk: ") + std::strerror(errno));
}

inline SmallDisk::~SmallDisk() {
    if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

inline void SmallDisk::Fill() {
    const std::string filler = file("filler");
    int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot create the filler");
    std::vector<char> block(4096, 'f');
    // Whole blocks first, then single bytes for what is left of the last one.
    for (std::size_t size = block.size(); size > 0; size /= 2)
        while (::write(fd, block.data(), size) == static_cast<ssize_t>(size)) {
        }
    ::close(fd);
}

inline void SmallDisk::Free() { ::unlink(file("filler").c_str()); }
