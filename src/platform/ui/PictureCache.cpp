/*
 * Keeps painted pixels in one file per recipe and gives them back only when the file proves to be
 * the one asked for. Build stamp and recipe together form a key; its hash names the file, and the
 * full key is also stored inside. Store lays out header, key, pixels and checksum and renames the
 * finished file into place, while Load checks the same layout before copying the pixels out. Both
 * read the folder and stamp set by Use, so that call has to come first.
 */
#include "platform/ui/PictureCache.h"

#include <elf.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string_view>
#include <system_error>
#include <thread>

namespace engine {
namespace {

constexpr char kMagic[8] = {'E', 'G', 'G', 'P', 'I', 'C', '\0', '\1'};

struct Settings {
    std::filesystem::path folder;
    std::string stamp;
};
Settings& State() {
    static Settings s;
    return s;
}

// Serves both file names and checksums. std::hash promises equal results only within one run of a
// program, so stored values match later only while the library's hash stays the same.
std::uint64_t Hash(std::string_view bytes) { return std::hash<std::string_view>{}(bytes); }

// The newline keeps the two parts apart: stamp "ab" with recipe "c" and stamp "a" with recipe "bc"
// get different keys.
std::string Key(const std::string& recipe) { return State().stamp + "\n" + recipe; }

// The header: magic, key length, width, height, then the key, the pixels and a checksum of all before.
std::size_t FileSize(const std::string& key, int width, int height) {
    // A 2x3 picture with a 50-byte key takes 8 + 12 + 50 + 24 + 8 = 102 bytes. Widening width
    // first makes the whole product std::size_t arithmetic.
    return sizeof(kMagic) + 3 * sizeof(std::uint32_t) + key.size() + std::size_t(width) * height * 4 +
           sizeof(std::uint64_t);
}

// Walks the notes of the main program for its GNU build id.
int FindBuildId(struct dl_phdr_info* info, size_t, void* out) {
    auto* id = static_cast<std::string*>(out);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_NOTE) continue;
        // Segment addresses are relative to where the program was loaded, so the load base is
        // added.
        const auto* at = reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
        const unsigned char* end = at + ph.p_memsz;
        while (at + sizeof(ElfW(Nhdr)) <= end) {
            const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
            const unsigned char* name = at + sizeof(ElfW(Nhdr));
            // Names and descriptors are padded to 4 bytes: a length of 5 occupies 8, a length of 4
            // stays 4.
            const unsigned char* desc = name + ((note->n_namesz + 3) & ~3u);
            // The name length of 4 counts the terminating zero, which memcmp compares too.
            if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0 &&
                desc + note->n_descsz <= end) {
                static const char* hex = "0123456789abcdef";
                for (unsigned k = 0; k < note->n_descsz; ++k) {
                    // High half first, so byte 0xaf becomes "af" and a 20-byte id gives 40
                    // characters.
                    id->push_back(hex[desc[k] >> 4]);
                    id->push_back(hex[desc[k] & 15]);
                }
                return 1;
            }
            at = desc + ((note->n_descsz + 3) & ~3u);
        }
    }
    return 1;  // the first object is the program itself: look no further
}

}  // namespace

void PictureCache::Use(std::filesystem::path folder, std::string buildStamp) {
    State() = {std::move(folder), std::move(buildStamp)};
}

bool PictureCache::On() { return !State().folder.empty(); }

std::filesystem::path PictureCache::DefaultFolder() {
    // Relative values are ignored, so the cache does not depend on the working directory.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "eggborn" / "pictures";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".cache" / "eggborn" / "pictures";
    return std::filesystem::temp_directory_path() / "eggborn" / "pictures";
}

std::string PictureCache::ThisBuild() {
    std::string id;
    dl_iterate_phdr(FindBuildId, &id);
    if (!id.empty()) return id;
    struct stat st {};
    if (::stat("/proc/self/exe", &st) != 0) return "unknown";
    return std::to_string(st.st_size) + "-" + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec);
}

std::filesystem::path PictureCache::FileOf(const std::string& recipe) {
    char name[32];
    // Sixteen hex digits plus ".picture" and the terminator need 25 of the 32 bytes. Keys whose
    // hashes collide share a file; Load's key comparison tells them apart.
    std::snprintf(name, sizeof(name), "%016llx.picture", static_cast<unsigned long long>(Hash(Key(recipe))));
    return State().folder / name;
}

std::optional<std::vector<std::uint8_t>> PictureCache::Load(const std::string& recipe, int width,
                                                            int height) {
    if (!On() || width <= 0 || height <= 0) return std::nullopt;
    const std::filesystem::path file = FileOf(recipe);
    std::error_code ec;
    // A picture not stored yet is an ordinary miss and is not logged, unlike the failures below.
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    const std::string key = Key(recipe);
    auto damaged = [&](const char* why) -> std::optional<std::vector<std::uint8_t>> {
        std::fprintf(stderr, "pictures: cached picture %s is damaged (%s); painting it anew\n", file.c_str(),
                     why);
        return std::nullopt;
    };
    const std::size_t expected = FileSize(key, width, height);
    // Checked before reading, so the buffer size comes from the request and not from the file. A
    // failed file_size is refused here as well.
    if (std::filesystem::file_size(file, ec) != expected || ec) return damaged("wrong size");
    std::ifstream in(file, std::ios::binary);
    std::string bytes(expected, '\0');
    if (!in.read(bytes.data(), std::streamsize(expected))) return damaged("short read");
    // The checksum covers everything before its own 8 bytes; in the 102-byte example, body is 94.
    const std::size_t body = expected - sizeof(std::uint64_t);
    std::uint64_t checksum = 0;
    std::memcpy(&checksum, bytes.data() + body, sizeof(checksum));
    if (checksum != Hash(std::string_view(bytes.data(), body))) return damaged("checksum mismatch");
    std::size_t at = 0;
    if (std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0) return damaged("not a picture file");
    at += sizeof(kMagic);
    std::uint32_t header[3];
    std::memcpy(header, bytes.data() + at, sizeof(header));
    at += sizeof(header);
    // Equal file sizes don't prove equal shapes: 2x3 and 3x2 take the same space, so both
    // dimensions are compared.
    if (header[0] != key.size() || header[1] != std::uint32_t(width) || header[2] != std::uint32_t(height) ||
        bytes.compare(at, key.size(), key) != 0)
        return damaged("holds another picture");
    at += key.size();
    return std::vector<std::uint8_t>(bytes.begin() + std::ptrdiff_t(at),
                                     bytes.begin() + std::ptrdiff_t(body));
}

void PictureCache::Store(const std::string& recipe, int width, int height,
                         const std::vector<std::uint8_t>& rgba) {
    // Pixels that don't fill width x height exactly are not stored, as their file would fail
    // Load's size check.
    if (!On() || rgba.size() != std::size_t(width) * height * 4) return;
    const std::string key = Key(recipe);
    std::string bytes;
    bytes.reserve(FileSize(key, width, height));
    bytes.append(kMagic, sizeof(kMagic));
    const std::uint32_t header[3] = {std::uint32_t(key.size()), std::uint32_t(width), std::uint32_t(height)};
    bytes.append(reinterpret_cast<const char*>(header), sizeof(header));
    bytes += key;
    bytes.append(reinterpret_cast<const char*>(rgba.data()), rgba.size());
    // Taken before the checksum itself is appended, so it spans the same bytes that Load hashes.
    const std::uint64_t checksum = Hash(bytes);
    bytes.append(reinterpret_cast<const char*>(&checksum), sizeof(checksum));

    const std::filesystem::path file = FileOf(recipe);
    std::error_code ec;
    // A failure here is not handled at once; opening the temporary file then fails and the flush
    // test below returns.
    std::filesystem::create_directories(file.parent_path(), ec);
    // A name of this process and thread, so two painters never share a half-written file.
    std::filesystem::path tmp = file;
    tmp += ".tmp." + std::to_string(::getpid()) + "." +
           std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        // Flushing before the rename brings out buffered write errors, such as a full disk, while
        // the old file is still in place.
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(tmp, ec);
            return;
        }
    }
    // The temporary file sits in the same folder, so the rename replaces the old file in one step
    // and a reader sees either the old or the new one.
    std::filesystem::rename(tmp, file, ec);
    if (ec) std::filesystem::remove(tmp, ec);
}

}  // namespace engine
