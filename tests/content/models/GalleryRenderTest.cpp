// The gallery draws: under the offscreen video driver it renders every creature into a picture that
// is far from a blank screen. EGGBORN_GALLERY_SHOT names where to keep the picture (for a look).
#include <gtest/gtest.h>
#include <stb_image.h>  // the decoder itself is the engine's (platform/ui)

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "content/models/Gallery.h"
#include "content/tables/TableLoader.h"
#include "platform/app/App.h"
#include "support/PngFile.h"

namespace {

TEST(Gallery, RendersEveryCreatureIntoAPicture) {
    const char* keep = std::getenv("EGGBORN_GALLERY_SHOT");
    const auto dir =
        std::filesystem::temp_directory_path() / ("eggborn-gallery-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string shot = keep ? keep : (dir / "gallery.png").string();
    engine::AppOptions o;
    o.prefsPath = ":memory:";
    o.width = std::getenv("EGGBORN_GALLERY_W") ? std::atoi(std::getenv("EGGBORN_GALLERY_W")) : 1600;
    o.height = std::getenv("EGGBORN_GALLERY_H") ? std::atoi(std::getenv("EGGBORN_GALLERY_H")) : 900;
    o.screenshots.push_back({1.5f, shot});
    o.seed = 7;
    std::unique_ptr<engine::App> app;
    try {
        app = std::make_unique<engine::App>(o);
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no window here: " << e.what();
    }
    // EGGBORN_GALLERY_ONLY=name,name picks the creatures (the first on the turntable), and
    // EGGBORN_GALLERY_OVERVIEW=1 opens the overview page; by default every creature on the overview.
    const char* only = std::getenv("EGGBORN_GALLERY_ONLY");
    const bool overview = !only || std::getenv("EGGBORN_GALLERY_OVERVIEW");
    TableLoader::RegisterAll();  // names and ranks come from the tables
    app->engine().scenes().Register(7, "Gallery", [only, overview] {
        GalleryOptions g;
        if (only) {
            std::string list = only;
            for (std::size_t at = 0; at <= list.size();) {
                const std::size_t comma = std::min(list.find(',', at), list.size());
                if (comma > at) g.names.push_back(list.substr(at, comma - at));
                at = comma + 1;
            }
        }
        g.overview = overview;
        if (const char* s = std::getenv("EGGBORN_GALLERY_STATE")) g.state = s;
        if (const char* t = std::getenv("EGGBORN_GALLERY_TIME")) g.stateTime = float(std::atof(t));
        BuildGalleryScene(g);
    });
    EXPECT_EQ(app->Run(7), 0);
    app.reset();
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = LoadPng(shot, &w, &h, &n);
    ASSERT_NE(pixels, nullptr) << shot;
    EXPECT_EQ(w, o.width);
    // Count pixels that differ clearly from their right-hand neighbour: a drawn grid of creatures has
    // edges everywhere, a blank or sky-only frame has almost none.
    long edges = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x + 1 < w; ++x) {
            const unsigned char* p = pixels + 3 * (y * w + x);
            if (std::abs(p[0] - p[3]) + std::abs(p[1] - p[4]) + std::abs(p[2] - p[5]) > 40) ++edges;
        }
    stbi_image_free(pixels);
    EXPECT_GT(edges, long(w) * h / 200);
    if (!keep) std::filesystem::remove_all(dir);
}

}  // namespace
