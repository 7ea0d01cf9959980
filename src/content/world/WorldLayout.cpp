/*
 * Turns the world's JSON into a checked WorldLayout. Load opens the file, hands each list entry to
 * the Read overload of its struct, and once the lists are filled runs Check for the rules that
 * span several entries, such as one portal per arena number. Failures go through the TableReader
 * of the entry at hand, so the message can point at that entry's field. Current keeps one loaded
 * layout per path, while Region and LandmarkSpot answer questions about a layout already read.
 */
#include "content/world/WorldLayout.h"

#include <filesystem>
#include <fstream>
#include <glm/geometric.hpp>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "content/tables/ContentFolder.h"
#include "content/tables/ContentJson.h"
#include "content/tables/TableError.h"
#include "content/tables/TableReader.h"
#include "content/tables/Tables.h"

namespace {
// A field left out of the file keeps the default its struct gives it, such as a flat slope or the
// pale haze. One that is present is read just like a required field.
template <class T>
void Optional(const TableReader& r, const char* name, T& out) {
    if (r.node().contains(name)) r.Field(name, out);
}

void Read(const TableReader& r, EnemyQuota& q) {
    r.Field("enemyType", q.enemyType);
    r.Field("maxCount", q.maxCount);
    // A quota of 0 passes; only a negative count is refused.
    if (q.maxCount < 0) r.Fail("maxCount", "expected 0 or more, got " + std::to_string(q.maxCount));
}

void Read(const TableReader& r, FruitLayout& f) {
    r.Field("type", f.type);
    r.Field("at", f.at);
}

void Read(const TableReader& r, RegionLayout& g) {
    r.Field("code", g.code);
    r.Field("name", g.name);
    r.Field("minLevel", g.minLevel);
    r.Field("maxLevel", g.maxLevel);
    r.Field("centre", g.centre);
    r.Field("radius", g.radius);
    r.Field("height", g.height);
    r.Field("relief", g.relief);
    Optional(r, "slope", g.slope);
    Optional(r, "plateau", g.plateau);
    r.Field("ground", g.ground);
    r.Field("groundAlt", g.groundAlt);
    Optional(r, "haze", g.haze);
    r.Field("flora", g.flora);
    r.Field("landmark", g.landmark);
    r.Field("born", g.born);
    // Radius and quotas sit in a nested object with its own reader, so a bad radius is reported
    // against the spawner and not the region.
    const TableReader spawner = r.Object("spawner");
    spawner.Field("radius", g.spawnerRadius);
    if (g.spawnerRadius <= 0) spawner.Fail("radius", "expected a positive radius");
    spawner.List(
        "quotas", g.quotas, [](const TableReader& q, EnemyQuota& out) { Read(q, out); },
        [](std::size_t i, const nlohmann::json&) { return "quota " + std::to_string(i); });
    r.List(
        "fruit", g.fruit, [](const TableReader& f, FruitLayout& out) { Read(f, out); },
        [](std::size_t i, const nlohmann::json&) { return "fruit " + std::to_string(i); }, 0);
    if (g.radius <= 0) r.Fail("radius", "expected a positive radius");
    // A band of a single level is allowed: 5 to 5 passes, 6 to 5 fails.
    if (g.minLevel > g.maxLevel) r.Fail("maxLevel", "the band ends before it starts");
}

void Read(const TableReader& r, BridgeLayout& b) {
    r.Field("from", b.from);
    r.Field("to", b.to);
    r.Field("width", b.width);
    r.Field("height", b.height);
    Optional(r, "ramp", b.ramp);
}

void Read(const TableReader& r, PortalLayout& p) {
    r.Field("sceneId", p.sceneId);
    r.Field("name", p.name);
    r.Field("position", p.position);
    r.Field("facing", p.facing);
}

void Read(const TableReader& r, ArenaLayout& a) {
    r.Field("sceneId", a.sceneId);
    r.Field("name", a.name);
    r.Field("title", a.title);
    r.Field("theme", a.theme);
    r.Field("origin", a.origin);
    r.Field("radius", a.radius);
    r.Field("start", a.start);
    r.Field("boss", a.boss);
    r.Field("back", a.back);
    r.Field("ground", a.ground);
    r.Field("groundAlt", a.groundAlt);
    r.Field("wall", a.wall);
    r.Field("light", a.light);
    r.Field("fog", a.fog);
    r.Field("sky", a.sky);
    // BuildWorldScene makes its three sky materials in this same order, so a new sky needs an
    // entry there as well as a wider range here.
    if (a.sky < 0 || a.sky > 2) r.Fail("sky", "expected 0 (normal), 1 (sea) or 2 (fox)");
}

// The arena numbers and region codes the game reads must each be there exactly once.
void Check(const WorldLayout& w, const TableReader& r) {
    static const char* kCodes[] = {"XLY", "JXHA", "ZHD", "HKPY", "FYP", "SSY", "PYG", "WLY"};
    for (const char* code : kCodes)
        if (!w.Region(code)) r.Fail("regions", std::string("missing the region \"") + code + "\"");
    // Each comparison adds 1 for a match, so a number used twice counts 2, a missing one 0, and
    // both fail. An entry numbered outside 0 to 4 is not counted here, and BuildWorldScene builds
    // no arena for it.
    for (int id = 0; id < 5; ++id) {
        int arenas = 0, portals = 0;
        for (const auto& a : w.arenas) arenas += a.sceneId == id;
        for (const auto& p : w.portals) portals += p.sceneId == id;
        if (arenas != 1)
            r.Fail("arenas", "arena " + std::to_string(id) + " appears " + std::to_string(arenas) + " times");
        if (portals != 1)
            r.Fail("portals",
                   "portal " + std::to_string(id) + " appears " + std::to_string(portals) + " times");
    }
    // With 2 m cells the map must be at least 128 m wide. The cell needs its own test, since a
    // cell of 0 would let a size of 0 through.
    if (w.cell <= 0 || w.size < 64 * w.cell) r.Fail("size", "expected at least 64 cells of a positive size");
}
}  // namespace

WorldLayout WorldLayout::Load(const std::string& path) {
    const nlohmann::json json = ContentJson::Read(path);
    const TableReader r(json, path, "");
    WorldLayout w;
    r.Field("size", w.size);
    r.Field("cell", w.cell);
    r.Field("seaLevel", w.seaLevel);
    r.Field("seaFloor", w.seaFloor);
    r.List(
        "regions", w.regions, [](const TableReader& g, RegionLayout& out) { Read(g, out); },
        TableReader::ByName("code"), 8);
    r.List(
        "bridges", w.bridges, [](const TableReader& b, BridgeLayout& out) { Read(b, out); },
        [](std::size_t i, const nlohmann::json&) { return "bridge " + std::to_string(i); }, 0);
    r.List(
        "portals", w.portals, [](const TableReader& p, PortalLayout& out) { Read(p, out); },
        TableReader::ByName("name"), 5);
    r.List(
        "arenas", w.arenas, [](const TableReader& a, ArenaLayout& out) { Read(a, out); },
        TableReader::ByName("name"), 5);
    Check(w, r);
    return w;
}

const WorldLayout& WorldLayout::Current() {
    // Read again when the content folder changes (tests point the tables elsewhere).
    static std::map<std::string, std::unique_ptr<WorldLayout>> loaded;
    const std::string path = ContentFolder::Path("scenes/world.json");
    // A new path gets an empty slot, which Load then fills. If Load throws, the slot stays empty
    // and the next call tries again. A filled slot is never replaced, so references handed out
    // stay good, and edits to a file already loaded show only after a restart.
    auto& slot = loaded[path];
    if (!slot) slot = std::make_unique<WorldLayout>(Load(path));
    return *slot;
}

const RegionLayout* WorldLayout::Region(const std::string& code) const {
    // An unknown code gives null, which Check relies on to spot a missing region. The pointer
    // leads into the regions vector, so it holds only while that vector is left unchanged.
    for (const auto& g : regions)
        if (g.code == code) return &g;
    return nullptr;
}

// Goes 45 m from the birth point towards the region's centre, on the flat. The small added vector
// gives normalize a length to work with when the two points coincide; the landmark then stands
// about 45 m north. With born at (100, 0, 100) and the centre at (200, 0, 100), the spot is close
// to (145, 0, 100).
glm::vec3 RegionLayout::LandmarkSpot() const {
    const glm::vec3 towards =
        glm::normalize(glm::vec3(centre.x - born.x, 0, centre.z - born.z) + glm::vec3(0.001f, 0, 0.3f));
    return born + towards * 45.0f;
}
