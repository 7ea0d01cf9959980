#pragma once
// Inside the nav module only: the cache file of a baked mesh.
//
// Layout (little-endian, this machine's Detour tile layout): magic "EGGNAV\0\1", layout tag, input hash,
// mesh parameters, tile count, then each tile as size + bytes, then a checksum of all that precedes.
// A file is accepted only when magic, layout tag, hash, sizes and checksum all match.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct NavMeshBlob {
    float origin[3] = {0, 0, 0};
    float tileWidth = 0.0f;
    float tileHeight = 0.0f;
    std::int32_t maxTiles = 0;
    std::int32_t maxPolys = 0;
    std::vector<std::vector<unsigned char>> tiles;
};

// Reads `file`; nothing when it is missing. Sets *damaged (with a reason) when it exists but is not a
// valid cache for (layoutTag, inputHash).
std::optional<NavMeshBlob> ReadNavCache(const std::filesystem::path& file, std::uint32_t layoutTag,
                                        std::uint64_t inputHash, std::string* damaged);

// Writes through a temporary file renamed into place. False (with a reason) when the folder or the
// file cannot be written.
bool WriteNavCache(const std::filesystem::path& file, std::uint32_t layoutTag, std::uint64_t inputHash,
                   const NavMeshBlob& blob, std::string* error);

}  // namespace engine
