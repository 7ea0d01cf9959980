/*
 * Boils navigation geometry and build settings down to one 64-bit cache key. HashNavInput feeds a
 * NavHasher the builder version, the settings, then terrains, boxes and meshes in a fixed order;
 * Add folds bytes into a running state and Finish mixes in the total length. Changing the order or
 * the split of the Add calls changes the key, even for equal input.
 */
#include "platform/nav/NavGeometry.h"

#include <cstring>

#include "platform/nav/NavHash.h"

namespace engine {
namespace {

// Every step is reversible, so distinct words stay distinct; zero maps to zero.
inline std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ull;
    x ^= x >> 33;
    return x;
}

// Bump when the way geometry becomes a mesh changes, so old cache files stop matching.
constexpr std::uint32_t kBuilderVersion = 1;

}  // namespace

void NavHasher::Add(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    _length += size;
    // Eight bytes a round keeps hashing a few megabytes of cache file in the low milliseconds.
    while (size >= 8) {
        std::uint64_t word;
        // Copying avoids an unaligned read, as data may start at any address.
        std::memcpy(&word, p, 8);
        _state = (_state ^ Mix(word)) * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
        p += 8;
        size -= 8;
    }
    if (size > 0) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, size);
        // The 1 to 7 leftover bytes are zero-padded, so their count goes into the top byte: on a
        // little-endian machine a lone 5 and a 5 followed by 0 would otherwise give the same word.
        _state = (_state ^ Mix(word ^ (static_cast<std::uint64_t>(size) << 56))) * 0x9E3779B97F4A7C15ull;
    }
}

std::uint64_t NavHasher::Finish() const { return Mix(_state ^ Mix(_length)); }

std::uint64_t HashNavInput(const NavGeometry& geometry, const NavBuildSettings& settings) {
    NavHasher h;
    h.AddValue(kBuilderVersion);
    // A setting added to NavBuildSettings must be listed here too, or changing it would leave the
    // key as it was.
    const float s[] = {settings.cellSize,
                       settings.cellHeight,
                       settings.agentHeight,
                       settings.agentRadius,
                       settings.agentMaxClimb,
                       settings.agentMaxSlope,
                       settings.tileSize,
                       settings.regionMinSize,
                       settings.regionMergeSize,
                       settings.edgeMaxLength,
                       settings.edgeMaxError,
                       settings.detailSampleDistance,
                       settings.detailSampleMaxError};
    h.Add(s, sizeof(s));
    h.AddValue(geometry.terrains.size());
    for (const NavTerrain& t : geometry.terrains) {
        h.AddValue(t.origin);
        h.AddValue(t.width);
        h.AddValue(t.depth);
        h.AddValue(t.cellSize);
        // Hashes the effective spacing, so a cellSizeZ of 0 and one equal to cellSize share a key.
        h.AddValue(t.spacingZ());
        h.AddValue(t.heights.size());
        h.Add(t.heights.data(), t.heights.size() * sizeof(float));
        h.AddValue(t.minWalkableHeight);
    }
    h.AddValue(geometry.boxes.size());
    for (const NavBox& b : geometry.boxes) {
        h.AddValue(b.center);
        h.AddValue(b.halfExtents);
        h.AddValue(b.rotation);
        h.AddValue(static_cast<unsigned char>(b.walkableTop));
    }
    h.AddValue(geometry.meshes.size());
    for (const NavTriangleMesh& m : geometry.meshes) {
        // The counts mark where vertices end and indices begin, so data moved across that boundary
        // alters the hashed input.
        h.AddValue(m.vertices.size());
        h.Add(m.vertices.data(), m.vertices.size() * sizeof(glm::vec3));
        h.AddValue(m.indices.size());
        h.Add(m.indices.data(), m.indices.size() * sizeof(int));
        h.AddValue(static_cast<unsigned char>(m.walkable));
    }
    return h.Finish();
}

}  // namespace engine
