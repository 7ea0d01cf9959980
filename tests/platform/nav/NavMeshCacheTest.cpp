/*
 * Checks that a baked navigation mesh is stored on disk, read back unchanged, and baked again when
 * its input changes or its file is damaged. The fixture holds one geometry and a private folder,
 * and Load() passes both to NavMesh::LoadOrBuild, whose result carries the mesh, its file and
 * where the mesh came from. Its tests change one thing around a load: the geometry, the settings,
 * the bytes of the file or the folder itself. The last test uses no fixture and checks how the
 * default folder follows XDG_CACHE_HOME.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavTestScenes.h"

namespace {

namespace fs = std::filesystem;
using engine::NavGeometry;
using engine::NavMesh;

class NavCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps parallel runs apart and the test name keeps tests within one run
        // apart, so a first load cannot find a file another test wrote.
        dir = fs::temp_directory_path() / ("eggborn-nav-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        geometry.terrains.push_back(navtest::Hills(70, 1.0f, 1.5f));
        engine::NavBox rock;
        rock.center = {30, 0, 30};
        rock.halfExtents = {2, 3, 2};
        geometry.boxes.push_back(rock);
    }
    void TearDown() override { fs::remove_all(dir); }

    NavMesh::LoadResult Load() { return NavMesh::LoadOrBuild(geometry, navtest::FastSettings(), dir); }

    // Positions are compared exactly, since a cached mesh must answer just as the built one does.
    // A query that misses on both meshes counts as agreement; the second point lies within the
    // rock's footprint.
    static void ExpectSameMesh(const NavMesh& a, const NavMesh& b) {
        EXPECT_EQ(a.tileCount(), b.tileCount());
        EXPECT_EQ(a.polygonCount(), b.polygonCount());
        for (glm::vec3 p : {glm::vec3(10, 1, 10), glm::vec3(31, 0, 30), glm::vec3(69, 0, 5)}) {
            auto ha = a.SamplePosition(p, 3.0f), hb = b.SamplePosition(p, 3.0f);
            ASSERT_EQ(ha.has_value(), hb.has_value());
            if (ha) {
                EXPECT_EQ(ha->position, hb->position);
            }
        }
    }

    fs::path dir;
    NavGeometry geometry;
};

TEST_F(NavCacheTest, SecondLoadComesFromTheCache) {
    auto first = Load();
    EXPECT_EQ(first.source, NavMesh::Source::Built);
    ASSERT_TRUE(fs::exists(first.file));
    EXPECT_EQ(first.file.parent_path(), dir);
    auto second = Load();
    EXPECT_EQ(second.source, NavMesh::Source::Cache);
    EXPECT_EQ(second.file, first.file);
    ExpectSameMesh(*first.mesh, *second.mesh);
    EXPECT_EQ(second.mesh->inputHash(), first.mesh->inputHash());
}

TEST_F(NavCacheTest, ChangedInputOrSettingsMissTheCache) {
    const auto first = Load();
    geometry.boxes[0].center.x += 0.5f;
    const auto moved = Load();
    EXPECT_EQ(moved.source, NavMesh::Source::Built);
    EXPECT_NE(moved.file, first.file);
    auto settings = navtest::FastSettings();
    settings.agentRadius = 0.6f;
    // The box is still moved here, so this load differs from `moved` by the radius alone, and that
    // is the file it is compared with.
    const auto wider = NavMesh::LoadOrBuild(geometry, settings, dir);
    EXPECT_EQ(wider.source, NavMesh::Source::Built);
    EXPECT_NE(wider.file, moved.file);
}

TEST_F(NavCacheTest, DamagedFilesAreRebuilt) {
    const auto good = Load();
    std::vector<char> original(fs::file_size(good.file));
    std::ifstream(good.file, std::ios::binary)
        .read(original.data(), static_cast<std::streamsize>(original.size()));

    struct Damage {
        const char* name;
        std::function<void(std::vector<char>&)> apply;
    };
    // Each entry edits a fresh copy of the good bytes. The last one inserts four zeros before the
    // final eight bytes, not after them, so the file still ends in the same eight bytes.
    const Damage damages[] = {
        {"empty", [](std::vector<char>& b) { b.clear(); }},
        {"truncated", [](std::vector<char>& b) { b.resize(b.size() / 2); }},
        {"one byte flipped in a tile", [](std::vector<char>& b) { b[b.size() / 2] ^= 0x40; }},
        {"checksum flipped", [](std::vector<char>& b) { b.back() ^= 1; }},
        {"garbage", [](std::vector<char>& b) { std::fill(b.begin(), b.end(), 'x'); }},
        {"trailing bytes", [](std::vector<char>& b) { b.insert(b.end() - 8, 4, '\0'); }},
    };
    for (const auto& d : damages) {
        SCOPED_TRACE(d.name);
        std::vector<char> bytes = original;
        d.apply(bytes);
        // The temporary stream closes at the end of this statement, so the damaged bytes are in
        // the file before Load() opens it.
        std::ofstream(good.file, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        const auto rebuilt = Load();
        EXPECT_EQ(rebuilt.source, NavMesh::Source::Rebuilt);
        ExpectSameMesh(*good.mesh, *rebuilt.mesh);
        EXPECT_EQ(Load().source, NavMesh::Source::Cache);  // and the file is good again
    }
}

TEST_F(NavCacheTest, UnwritableFolderStillGivesAMesh) {
    fs::create_directories(dir.parent_path());
    // A regular file at this path keeps the folder from being created, even for a user whom
    // permissions would not stop.
    std::ofstream(dir) << "a file where the folder should be";
    const auto result = Load();
    EXPECT_EQ(result.source, NavMesh::Source::Built);
    ASSERT_TRUE(result.mesh);
    EXPECT_GT(result.mesh->tileCount(), 0);
    fs::remove(dir);
}

TEST(NavCacheDir, FollowsXdgCacheHome) {
    const char* saved = std::getenv("XDG_CACHE_HOME");
    // Copied because setenv may invalidate the pointer from getenv. `saved` is later tested only
    // for null, which tells an unset variable from an empty one.
    const std::string keep = saved ? saved : "";
    ::setenv("XDG_CACHE_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(NavMesh::DefaultCacheDir(), fs::path("/tmp/xdg-test/eggborn/nav"));
    ::setenv("XDG_CACHE_HOME", "relative/ignored", 1);  // the XDG rule: relative paths are invalid
    EXPECT_EQ(NavMesh::DefaultCacheDir().filename(), "nav");
    // rfind with position 0 can match only at the start, so it returns 0 for a path that begins
    // with "relative" and npos otherwise.
    EXPECT_NE(NavMesh::DefaultCacheDir().string().rfind("relative", 0), 0u);
    if (saved)
        ::setenv("XDG_CACHE_HOME", keep.c_str(), 1);
    else
        ::unsetenv("XDG_CACHE_HOME");
}

}  // namespace
