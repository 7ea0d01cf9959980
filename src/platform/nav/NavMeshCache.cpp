/*
 * Stores a baked mesh blob in a file and reads it back, accepting it only when every check passes.
 * The file holds a magic, the layout tag, the input hash, the mesh parameters and the
 * length-prefixed tiles, followed by a checksum of all bytes before it. ReadNavCache and
 * WriteNavCache must therefore agree on field order and sizes. Values are copied as raw memory, so
 * the file has the byte order of the machine that wrote it.
 */
#include "platform/nav/NavMeshCache.h"

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "platform/nav/NavHash.h"

namespace engine {
namespace {

constexpr char kMagic[8] = {'E', 'G', 'G', 'N', 'A', 'V', '\0', '\1'};
// Used by both the writer and the reader; changing it makes existing files fail the checksum test.
constexpr std::uint64_t kChecksumSeed = 0x4E41564D45534821ull;
// Checked before the read buffer is allocated, so an absurdly large file costs no memory.
constexpr std::uint64_t kMaxFileSize = 1ull << 31;

// Writes into a buffer sized up front (the file is assembled in memory, then written at once).
class Writer {
  public:
    explicit Writer(size_t size) : buffer(size) {}
    template <class T>
    void Put(const T& v) {
        Bytes(&v, sizeof(T));
    }
    void Bytes(const void* p, size_t n) {
        // `_at` does not pass the buffer size, so the subtraction cannot wrap. With 100 bytes in
        // all and 96 used, putting 8 more throws.
        if (n > buffer.size() - _at) throw std::logic_error("nav: cache writer overflow");
        if (n > 0) std::memcpy(buffer.data() + _at, p, n);
        _at += n;
    }
    size_t written() const { return _at; }
    std::vector<unsigned char> buffer;

  private:
    size_t _at = 0;
};

// Walks over bytes it does not own, so the buffer must outlive it.
class Reader {
  public:
    Reader(const unsigned char* data, size_t size) : _p(data), _end(data + size) {}
    template <class T>
    bool Get(T& v) {
        return Bytes(&v, sizeof(T));
    }
    bool Bytes(void* out, size_t n) {
        // Tested before anything is copied: a failed read leaves both the output and the position
        // unchanged.
        if (static_cast<size_t>(_end - _p) < n) return false;
        std::memcpy(out, _p, n);
        _p += n;
        return true;
    }
    size_t left() const { return static_cast<size_t>(_end - _p); }

  private:
    const unsigned char* _p;
    const unsigned char* _end;
};

}  // namespace

std::optional<NavMeshBlob> ReadNavCache(const std::filesystem::path& file, std::uint32_t layoutTag,
                                        std::uint64_t inputHash, std::string* damaged) {
    std::error_code ec;
    // A missing file is an ordinary miss, so `damaged` is left untouched and the caller logs
    // nothing.
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    auto fail = [&](const char* why) -> std::optional<NavMeshBlob> {
        if (damaged) *damaged = why;
        return std::nullopt;
    };
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return fail("cannot read its size");
    if (size > kMaxFileSize) return fail("too large");
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot be opened");
    std::vector<unsigned char> bytes(size);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return fail("short read");

    // Must come before the subtraction below, which would wrap around for a file shorter than its
    // checksum.
    if (size < sizeof(kMagic) + sizeof(std::uint64_t)) return fail("truncated");
    const size_t body = size - sizeof(std::uint64_t);
    // The checksum is tested before any field is parsed, so accidental damage is reported as such
    // and not as a strange field value.
    NavHasher checksum(kChecksumSeed);
    checksum.Add(bytes.data(), body);
    std::uint64_t stored;
    std::memcpy(&stored, bytes.data() + body, sizeof(stored));
    if (stored != checksum.Finish()) return fail("checksum mismatch");

    Reader r(bytes.data(), body);
    char magic[8];
    std::uint32_t tag = 0;
    std::uint64_t hash = 0;
    if (!r.Bytes(magic, 8) || std::memcmp(magic, kMagic, 8) != 0) return fail("not a navigation cache file");
    if (!r.Get(tag) || tag != layoutTag) return fail("written by another version");
    if (!r.Get(hash) || hash != inputHash) return fail("holds another input");
    NavMeshBlob blob;
    std::uint32_t count = 0;
    if (!r.Bytes(blob.origin, sizeof(blob.origin)) || !r.Get(blob.tileWidth) || !r.Get(blob.tileHeight) ||
        !r.Get(blob.maxTiles) || !r.Get(blob.maxPolys) || !r.Get(count))
        return fail("truncated header");
    // A negative maxTiles turns into a huge unsigned number and would pass the first test, hence
    // the second.
    if (count > static_cast<std::uint32_t>(blob.maxTiles) || blob.maxTiles < 0) return fail("bad tile count");
    blob.tiles.resize(count);
    for (auto& tile : blob.tiles) {
        std::uint32_t n = 0;
        // The length is compared with what is left before the tile is resized: a stated 64 bytes
        // with 40 left fails without allocating. This is also why the result of the read below
        // needs no check.
        if (!r.Get(n) || n == 0 || n > r.left()) return fail("bad tile size");
        tile.resize(n);
        r.Bytes(tile.data(), n);
    }
    if (r.left() != 0) return fail("trailing bytes");
    return blob;
}

bool WriteNavCache(const std::filesystem::path& file, std::uint32_t layoutTag, std::uint64_t inputHash,
                   const NavMeshBlob& blob, std::string* error) {
    // Must add up to exactly what is put below. Too small makes the writer throw; too large leaves
    // bytes after the checksum, and the reader looks for it in the last 8. A tile of 1000 bytes
    // adds 1004.
    size_t size = sizeof(kMagic) + sizeof(layoutTag) + sizeof(inputHash) + sizeof(blob.origin) +
                  2 * sizeof(float) + 2 * sizeof(std::int32_t) + sizeof(std::uint32_t) +
                  sizeof(std::uint64_t);
    for (const auto& tile : blob.tiles) size += sizeof(std::uint32_t) + tile.size();
    Writer w(size);
    w.Bytes(kMagic, sizeof(kMagic));
    w.Put(layoutTag);
    w.Put(inputHash);
    w.Bytes(blob.origin, sizeof(blob.origin));
    w.Put(blob.tileWidth);
    w.Put(blob.tileHeight);
    w.Put(blob.maxTiles);
    w.Put(blob.maxPolys);
    w.Put(static_cast<std::uint32_t>(blob.tiles.size()));
    for (const auto& tile : blob.tiles) {
        w.Put(static_cast<std::uint32_t>(tile.size()));
        w.Bytes(tile.data(), tile.size());
    }
    NavHasher checksum(kChecksumSeed);
    // Covers just the bytes written so far; the checksum itself then fills the last 8 bytes of the
    // buffer.
    checksum.Add(w.buffer.data(), w.written());
    w.Put(checksum.Finish());

    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        if (error) *error = "cannot create " + file.parent_path().string() + ": " + ec.message();
        return false;
    }
    // A unique temporary name per process, so two games baking the same mesh never share a half file.
    std::filesystem::path tmp = file;
    // Appended to the full name, so the temporary file sits in the same folder and the rename
    // stays within one file system.
    tmp += ".tmp." + std::to_string(::getpid());
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(w.buffer.data()),
                  static_cast<std::streamsize>(w.buffer.size()));
        // Flushing first brings errors such as a full disk into the stream state before it is
        // tested.
        out.flush();
        if (!out) {
            if (error) *error = "cannot write " + tmp.string();
            out.close();
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    // On POSIX this replaces an existing file in one step, so a reader sees either the old file or
    // the new one.
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        // The message is built first because the remove below overwrites `ec`.
        if (error) *error = "cannot rename into " + file.string() + ": " + ec.message();
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
