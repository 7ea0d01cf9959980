// Pictures kept on disk between runs: read back by the same build and recipe, painted anew for another
// build or recipe, and a damaged file is painted anew and rewritten with one log line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/ui/Picture.h"
#include "platform/ui/PictureCache.h"

namespace {

class PictureCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(folder);
        engine::PictureCache::Use(folder, "build-a");
    }
    void TearDown() override {
        engine::PictureCache::Use({}, {});
        std::filesystem::remove_all(folder);
    }

    // The picture of `recipe`, made fresh by a recording whose painting counts itself.
    engine::PicturePtr Make(const std::string& recipe, glm::vec4 color = {0.2f, 0.6f, 0.9f, 1}) {
        return engine::Picture::Shared(recipe, [this, color] {
            auto p = std::make_shared<engine::Picture>(40, 30);
            p->Paint([this, color](engine::Picture& q) {
                ++paintings;
                q.FillCircle({20, 15}, 12, color);
            });
            return p;
        });
    }
    // The pixels of a painting of `recipe` in a run of its own (nothing holds the picture after).
    std::vector<std::uint8_t> Run(const std::string& recipe, glm::vec4 color = {0.2f, 0.6f, 0.9f, 1}) {
        return Make(recipe, color)->pixels();
    }

    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("eggborn-picture-cache-" + std::to_string(::getpid()));
    std::atomic<int> paintings{0};
};

TEST_F(PictureCacheTest, ALaterRunOfTheSameBuildReadsThePictureBackInsteadOfPaintingIt) {
    const auto painted = Run("Disc 40x30");
    EXPECT_EQ(paintings, 1);
    ASSERT_TRUE(std::filesystem::exists(engine::PictureCache::FileOf("Disc 40x30")));
    engine::PicturePtr again = Make("Disc 40x30");
    EXPECT_FALSE(again->HasPendingDrawing()) << "read back, nothing left to paint";
    EXPECT_EQ(again->pixels(), painted);
    EXPECT_EQ(paintings, 1);
}

TEST_F(PictureCacheTest, AnotherRecipeOrAnotherBuildIsPaintedAnew) {
    Run("Disc 40x30");
    // The recipe names what is drawn: another colour is another recipe, with a file of its own.
    const auto red = Run("Red disc 40x30", {1, 0, 0, 1});
    EXPECT_EQ(paintings, 2);
    EXPECT_NE(engine::PictureCache::FileOf("Red disc 40x30"), engine::PictureCache::FileOf("Disc 40x30"));
    EXPECT_EQ(Run("Red disc 40x30", {1, 0, 0, 1}), red);
    EXPECT_EQ(paintings, 2);
    // A rebuilt game may draw the same recipe differently: it never reads what the old one kept.
    engine::PictureCache::Use(folder, "build-b");
    Run("Disc 40x30");
    EXPECT_EQ(paintings, 3);
    // The running build's own stamp is its build id: the same every time it is asked.
    EXPECT_FALSE(engine::PictureCache::ThisBuild().empty());
    EXPECT_EQ(engine::PictureCache::ThisBuild(), engine::PictureCache::ThisBuild());
}

TEST_F(PictureCacheTest, ADamagedFileIsPaintedAnewWithOneLogLineAndRewritten) {
    const auto painted = Run("Disc 40x30");
    const std::filesystem::path file = engine::PictureCache::FileOf("Disc 40x30");
    const auto size = std::filesystem::file_size(file);
    struct Damage {
        const char* what;
        std::function<void()> apply;
    };
    const Damage damages[] = {
        {"a flipped byte among the pixels",
         [&] {
             std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(std::streamoff(size / 2));
             f.put('\x5a');
         }},
        {"a cut-off file", [&] { std::filesystem::resize_file(file, size / 3); }},
        {"garbage",
         [&] { std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(size, 'x'); }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        d.apply();
        const int before = paintings;
        ::testing::internal::CaptureStderr();
        const auto pixels = Run("Disc 40x30");
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(pixels, painted);
        EXPECT_EQ(paintings, before + 1) << "painted anew";
        EXPECT_NE(log.find("pictures: cached picture " + file.string() + " is damaged"), std::string::npos)
            << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_EQ(std::filesystem::file_size(file), size) << "rewritten whole";
        EXPECT_EQ(Run("Disc 40x30"), painted);
        EXPECT_EQ(paintings, before + 1) << "the rewritten file is read back";
    }
}

TEST_F(PictureCacheTest, AFolderThatCannotBeWrittenOnlyCostsTheCache) {
    const std::filesystem::path blocker = folder / "not-a-folder";
    std::ofstream(blocker) << "x";
    engine::PictureCache::Use(blocker / "pictures", "build-a");
    const auto painted = Run("Disc 40x30");
    EXPECT_EQ(Run("Disc 40x30"), painted);
    EXPECT_EQ(paintings, 2) << "painted each time, nothing kept";
}

}  // namespace
