#include "platform/prefs/PrefsLogCheck.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine::prefs_files {

namespace {

constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kFrameHeaderSize = 24;

std::uint32_t BigEndian(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// The log's running checksum over `size` bytes (a multiple of 8): pairs of 32-bit words, read in the
// byte order the header's magic number names.
void Checksum(const unsigned char* p, std::size_t size, bool bigEndian, std::uint32_t& s1,
              std::uint32_t& s2) {
    auto word = [bigEndian](const unsigned char* q) {
        return bigEndian ? BigEndian(q)
                         : (std::uint32_t(q[3]) << 24) | (std::uint32_t(q[2]) << 16) |
                               (std::uint32_t(q[1]) << 8) | q[0];
    };
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
        s1 += word(p + i) + s2;
        s2 += word(p + i + 4) + s1;
    }
}

// The number of frames the log's index ("-shm", written by the last game to use the log) says were
// committed under these salts, or -1 when the index is missing or does not describe this log.
long CommittedFrames(const std::string& shmPath, std::uint32_t salt1, std::uint32_t salt2) {
    std::ifstream in(shmPath, std::ios::binary);
    unsigned char h[96];
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return -1;
    // Two copies of the header, in the machine's byte order; a torn update leaves them different.
    if (std::memcmp(h, h + 48, 48) != 0 || h[12] != 1) return -1;
    std::uint32_t mxFrame, salts[2];
    std::memcpy(&mxFrame, h + 16, 4);
    std::memcpy(salts, h + 32, 8);
    // The index keeps the salts as the log's header holds them (big-endian bytes).
    if (BigEndian(reinterpret_cast<unsigned char*>(&salts[0])) != salt1 ||
        BigEndian(reinterpret_cast<unsigned char*>(&salts[1])) != salt2)
        return -1;
    return static_cast<long>(mxFrame);
}

bool AllZero(const std::vector<unsigned char>& bytes) {
    for (unsigned char b : bytes)
        if (b) return false;
    return true;
}

}  // namespace

std::string LogDamage(const std::string& walPath, const std::string& shmPath) {
    std::ifstream in(walPath, std::ios::binary);
    if (!in) return {};
    const std::vector<unsigned char> log{std::istreambuf_iterator<char>(in), {}};
    // A log that holds nothing holds nothing to lose.
    if (log.empty() || AllZero(log)) return {};
    if (log.size() < kHeaderSize) return "it is shorter than a log's header";

    const unsigned char* h = log.data();
    const std::uint32_t magic = BigEndian(h);
    const std::uint32_t pageSize = BigEndian(h + 8);
    const bool pageSizeValid = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
    if ((magic & 0xfffffffe) != 0x377f0682 || BigEndian(h + 4) != 3007000 || !pageSizeValid)
        return "its header is not a log's";
    const bool bigEndian = magic & 1;
    std::uint32_t s1 = 0, s2 = 0;
    Checksum(h, 24, bigEndian, s1, s2);
    if (s1 != BigEndian(h + 24) || s2 != BigEndian(h + 28)) return "its header fails its checksum";

    const std::size_t frameSize = kFrameHeaderSize + pageSize;
    const std::size_t frames = (log.size() - kHeaderSize) / frameSize;
    auto ofThisLog = [&](std::size_t i) {
        const unsigned char* f = h + kHeaderSize + i * frameSize;
        return BigEndian(f + 8) == BigEndian(h + 16) && BigEndian(f + 12) == BigEndian(h + 20);
    };
    for (std::size_t i = 0; i < frames && ofThisLog(i); ++i) {
        const unsigned char* f = h + kHeaderSize + i * frameSize;
        Checksum(f, 8, bigEndian, s1, s2);
        Checksum(f + kFrameHeaderSize, pageSize, bigEndian, s1, s2);
        if (s1 == BigEndian(f + 16) && s2 == BigEndian(f + 20)) continue;
        // Frames past the last commit are what a write that failed (a full disk) or was killed left
        // behind, later partly written over: no damage.
        const long committed = CommittedFrames(shmPath, BigEndian(h + 16), BigEndian(h + 20));
        if (committed >= 0 && static_cast<long>(i) >= committed) return {};
        // Without the index: a frame the writer was killed in the middle of is the last of its log;
        // one with frames of the same log after it was damaged after it was written.
        for (std::size_t j = i + 1; j < frames; ++j)
            if (ofThisLog(j))
                return "frame " + std::to_string(i + 1) + " of " + std::to_string(frames) +
                       " fails its checksum";
        return {};
    }
    return {};
}

}  // namespace engine::prefs_files
