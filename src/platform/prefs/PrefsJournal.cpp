#include "platform/prefs/PrefsJournal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

namespace {

// A record: a 32-byte header, the key, the value, zeros up to a multiple of 8 bytes.
//   0 magic  4 checksum (of bytes 8 to the end of the value)  8 sequence number
//   16 key bytes  20 value bytes  24 kind  25..31 zero
constexpr std::uint32_t kRecordMagic = 0x57504745;  // "EGPW"
// Where a record did not fit before the end of the ring: the next one starts at its beginning.
constexpr std::uint32_t kWrapMagic = 0x50525745;  // "EWRP"
constexpr std::size_t kHeader = 32;
constexpr std::size_t kAlign = 8;
constexpr std::size_t kMaxRecord = PrefsJournal::kBytes / 4;

enum Kind : unsigned char { kInt = 0, kFloat = 1, kString = 2 };

std::uint32_t Get32(const unsigned char* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
std::uint64_t Get64(const unsigned char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}
void Put32(unsigned char* p, std::uint32_t v) { std::memcpy(p, &v, 4); }
void Put64(unsigned char* p, std::uint64_t v) { std::memcpy(p, &v, 8); }

// FNV-1a, folded to 32 bits: it only has to tell a whole record from a torn or stale one.
std::uint32_t Checksum(const unsigned char* p, std::size_t n) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

std::size_t ValueBytes(const PrefValue& value) {
    if (const std::string* s = std::get_if<std::string>(&value)) return s->size();
    return 4;
}

std::size_t RecordBytes(std::string_view key, const PrefValue& value) {
    const std::size_t n = kHeader + key.size() + ValueBytes(value);
    return (n + kAlign - 1) / kAlign * kAlign;
}

void Encode(unsigned char* at, std::size_t size, std::uint64_t seq, std::string_view key,
            const PrefValue& value) {
    std::memset(at, 0, size);
    Put64(at + 8, seq);
    Put32(at + 16, static_cast<std::uint32_t>(key.size()));
    const std::size_t valueBytes = ValueBytes(value);
    Put32(at + 20, static_cast<std::uint32_t>(valueBytes));
    unsigned char* v = at + kHeader + key.size();
    std::memcpy(at + kHeader, key.data(), key.size());
    if (const int* i = std::get_if<int>(&value)) {
        at[24] = kInt;
        std::memcpy(v, i, 4);
    } else if (const float* f = std::get_if<float>(&value)) {
        at[24] = kFloat;
        std::memcpy(v, f, 4);
    } else {
        at[24] = kString;
        const std::string& s = std::get<std::string>(value);
        std::memcpy(v, s.data(), s.size());
    }
    Put32(at + 4, Checksum(at + 8, kHeader - 8 + key.size() + valueBytes));
    Put32(at, kRecordMagic);
}

// The record at `at` (with `left` bytes after it), or 0 when there is no sound one.
std::size_t Decode(const unsigned char* at, std::size_t left, JournalEntry* out) {
    if (left < kHeader || Get32(at) != kRecordMagic) return 0;
    const std::size_t keyBytes = Get32(at + 16), valueBytes = Get32(at + 20);
    const unsigned char kind = at[24];
    if (keyBytes > left || valueBytes > left - keyBytes || kHeader + keyBytes + valueBytes > left) return 0;
    if (kind > kString || (kind != kString && valueBytes != 4)) return 0;
    if (Get32(at + 4) != Checksum(at + 8, kHeader - 8 + keyBytes + valueBytes)) return 0;
    out->seq = Get64(at + 8);
    out->key.assign(reinterpret_cast<const char*>(at + kHeader), keyBytes);
    const unsigned char* v = at + kHeader + keyBytes;
    if (kind == kInt) {
        int i;
        std::memcpy(&i, v, 4);
        out->value = i;
    } else if (kind == kFloat) {
        float f;
        std::memcpy(&f, v, 4);
        out->value = f;
    } else {
        out->value = std::string(reinterpret_cast<const char*>(v), valueBytes);
    }
    return (kHeader + keyBytes + valueBytes + kAlign - 1) / kAlign * kAlign;
}

}  // namespace

std::vector<JournalEntry> PrefsJournal::Read(const std::string& path, std::uint64_t applied,
                                             std::uint64_t* highest) {
    *highest = 0;
    std::vector<JournalEntry> found;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return found;
    // Another copy of the game still running owns its records: they are not left behind.
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        ::close(fd);
        return found;
    }
    std::vector<unsigned char> bytes;
    unsigned char chunk[1 << 16];
    for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);

    // Records sit at multiples of 8 bytes; between them lie zeros, stale records and torn ones.
    JournalEntry entry;
    for (std::size_t at = 0; at + kHeader <= bytes.size();) {
        const std::size_t size = Decode(bytes.data() + at, bytes.size() - at, &entry);
        if (size == 0) {
            at += kAlign;
            continue;
        }
        *highest = std::max(*highest, entry.seq);
        if (entry.seq > applied) found.push_back(std::move(entry));
        at += size;
    }
    std::sort(found.begin(), found.end(),
              [](const JournalEntry& a, const JournalEntry& b) { return a.seq < b.seq; });
    // Only an unbroken run from the record after `applied` is the history of the writes since: with
    // one missing (written over, or damaged) what came after it may undo writes that are lost.
    if (!found.empty() && found.front().seq != applied + 1) found.clear();
    std::size_t keep = found.empty() ? 0 : 1;
    while (keep < found.size() && found[keep].seq == found[keep - 1].seq + 1) ++keep;
    found.resize(keep);
    return found;
}

std::unique_ptr<PrefsJournal> PrefsJournal::Open(const std::string& path, std::uint64_t nextSeq) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return nullptr;
    // One journal, one game: a second copy of the game on the same file writes without one. The
    // lock goes with the process, however it ends.
    // Reserved bytes: a write into them never meets a full disk.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || posix_fallocate(fd, 0, static_cast<off_t>(kBytes)) != 0) {
        ::close(fd);
        return nullptr;
    }
    // A shared mapping: a record copied into it is in the kernel's copy of the file at once, without
    // a system call (a pwrite costs tens of microseconds on a busy machine; a copy, well under one).
    void* map = ::mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd, 0);
    if (map == MAP_FAILED) {
        ::close(fd);
        return nullptr;
    }
    auto* bytes = static_cast<unsigned char*>(map);
    // What an earlier run left is older than the file (see Read). Writing every page now also spares
    // the game's writes the first-write fault of each page.
    std::memset(bytes, 0, kBytes);
    return std::unique_ptr<PrefsJournal>(new PrefsJournal(fd, bytes, nextSeq));
}

PrefsJournal::PrefsJournal(int fd, unsigned char* ring, std::uint64_t nextSeq)
    : _fd(fd), _ring(ring), _nextSeq(nextSeq) {}

PrefsJournal::~PrefsJournal() {
    ::munmap(_ring, kBytes);
    ::close(_fd);
}

std::size_t PrefsJournal::RoomNeeded(std::size_t recordBytes) const {
    const std::size_t at = static_cast<std::size_t>(_tail.load() % kBytes);
    return (kBytes - at < recordBytes ? kBytes - at : 0) + recordBytes;
}

PrefsJournal::Added PrefsJournal::Add(std::string_view key, const PrefValue& value, bool* wokeNeeded) {
    *wokeNeeded = false;
    const std::size_t size = RecordBytes(key, value);
    if (size > kMaxRecord) return Added::TooLarge;
    const std::uint64_t tail = _tail.load();
    const std::size_t at = static_cast<std::size_t>(tail % kBytes);
    const std::size_t skip = kBytes - at < size ? kBytes - at : 0;
    if (tail + skip + size - _head.load() > kBytes) return Added::Full;
    if (skip >= kHeader) Put32(_ring + at, kWrapMagic);
    Encode(_ring + (skip ? 0 : at), size, _nextSeq, key, value);
    ++_nextSeq;
    _tail.store(tail + skip + size);
    // Sequentially consistent with the worker's Release() then Pending(): one of the two sees the other.
    // The worker looks every few milliseconds; past half full it is woken (the ring must not fill).
    *wokeNeeded = tail + skip + size - _head.load() > kBytes / 2;
    return Added::Done;
}

bool PrefsJournal::WaitForRoom(std::string_view key, const PrefValue& value,
                               std::chrono::microseconds limit) {
    const std::size_t size = RecordBytes(key, value);
    if (size > kMaxRecord) return false;
    std::unique_lock lock(_roomMutex);
    return _roomFreed.wait_for(lock, limit,
                               [&] { return _tail.load() + RoomNeeded(size) - _head.load() <= kBytes; });
}

bool PrefsJournal::WaitDrained(std::chrono::microseconds limit) {
    std::unique_lock lock(_roomMutex);
    return _roomFreed.wait_for(lock, limit, [&] { return _head.load() == _tail.load(); });
}

std::vector<JournalEntry> PrefsJournal::Take(std::uint64_t* end) const {
    std::vector<JournalEntry> entries;
    const std::uint64_t tail = _tail.load();
    std::uint64_t pos = _head.load();
    while (pos < tail) {
        const std::size_t at = static_cast<std::size_t>(pos % kBytes);
        const unsigned char* p = _ring + at;
        if (kBytes - at < kHeader || Get32(p) == kWrapMagic) {
            pos += kBytes - at;
            continue;
        }
        JournalEntry entry;
        const std::size_t size = Decode(p, kBytes - at, &entry);
        if (size == 0) break;  // cannot happen: the ring holds what Add() encoded
        entries.push_back(std::move(entry));
        pos += size;
    }
    *end = std::min(pos, tail);
    return entries;
}

void PrefsJournal::Release(std::uint64_t end) {
    _head.store(end);
    { std::lock_guard lock(_roomMutex); }
    _roomFreed.notify_all();
}

}  // namespace engine
