// Downloads against a server on 127.0.0.1 started by the test: what is fetched, what is refused
// (too large, too slow, too many redirects, another scheme), and pictures decoded under a size limit.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "platform/net/HttpFetch.h"
#include "platform/net/LoopbackHttpServer.h"
#include "platform/ui/PictureDecode.h"
#include "support/ManualClock.h"

using engine::FetchLimits;
using engine::HttpFetch;
using engine::LoopbackHttpServer;

namespace {

// A 2x1 PNG (red, blue), and the header of a PNG claiming 4096x4096.
const unsigned char kTinyPng[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d,
                                  0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01,
                                  0x08, 0x02, 0x00, 0x00, 0x00, 0x7b, 0x40, 0xe8, 0xdd, 0x00, 0x00, 0x00,
                                  0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0x00, 0x04,
                                  0xff, 0x01, 0x07, 0x00, 0x01, 0xff, 0xe2, 0x23, 0x9e, 0x59, 0x00, 0x00,
                                  0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

std::string HugePngHeader() {
    std::string s(reinterpret_cast<const char*>(kTinyPng), sizeof kTinyPng);
    // Width and height fields of the IHDR chunk.
    s[16] = 0, s[17] = 0, s[18] = 0x10, s[19] = 0;
    s[20] = 0, s[21] = 0, s[22] = 0x10, s[23] = 0;
    return s;
}

class Fetch : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(server.Start(error)) << error;
    }
    static void Serve(const std::string& path, LoopbackHttpServer::Reply& r) {
        r.status = 200;
        if (path == "/ok.png") {
            r.contentType = "image/png";
            r.body.assign(reinterpret_cast<const char*>(kTinyPng), sizeof kTinyPng);
        } else if (path == "/big") {
            r.body.assign(5u << 20, 'x');
        } else if (path == "/big-undeclared") {
            r.body.assign(5u << 20, 'x');
            r.declareLength = false;
        } else if (path == "/slow") {
            // On the test's clock the answer comes after the time limit; in real time, 5 s later.
            clock.Advance(FetchLimits{}.timeoutSeconds + 1);
            r.body = "late";
            r.stallSeconds = 5;
        } else if (path == "/late") {
            // Just within the limit on the test's clock.
            clock.Advance(FetchLimits{}.timeoutSeconds - 1);
            r.body = "late";
            r.stallSeconds = 0.3;
        } else if (path.rfind("/hop", 0) == 0) {
            // /hopN redirects to /hop(N-1); /hop0 is the picture.
            const int n = std::stoi(path.substr(4));
            if (n == 0) return Serve("/ok.png", r);
            r.status = 302;
            r.headers.push_back({"Location", "/hop" + std::to_string(n - 1)});
        } else if (path == "/to-file") {
            r.status = 302;
            r.headers.push_back({"Location", "file:///etc/passwd"});
        } else if (path == "/page") {
            r.contentType = "text/html";
            r.body = "<html>not a picture</html>";
        } else {
            r.status = 404;
        }
    }
    // Starts a fetch and waits (real time) until it is done.
    engine::FetchResult Get(const std::string& path, FetchLimits limits = {}) {
        auto fetch =
            HttpFetch::Start(path.find(':') != std::string::npos ? path : server.base() + path, limits);
        const auto start = std::chrono::steady_clock::now();
        while (!fetch->Done() && std::chrono::steady_clock::now() - start < std::chrono::seconds(20))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_TRUE(fetch->Done());
        return fetch->Result();
    }

    // The clock the limits are read from, moved on by the server's slow answers.
    static inline ManualClock clock;
    LoopbackHttpServer server{Serve};
};

TEST_F(Fetch, AFittingAnswerArrivesWhole) {
    const auto r = Get("/ok.png");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.contentType, "image/png");
    EXPECT_EQ(r.body.size(), sizeof kTinyPng);
}

TEST_F(Fetch, AnAnswerInsideTheTimeLimitArrivesHoweverSlow) {
    FetchLimits limits;
    limits.clock = clock.Reader();
    const auto r = Get("/late", limits);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.body.size(), 4u);
}

TEST_F(Fetch, RefusalsNameTheirCause) {
    FetchLimits quick;  // the real limits, on a clock that the slow server moves past them at once
    quick.clock = clock.Reader();
    struct Case {
        const char* path;
        const char* cause;
    } cases[] = {
        {"/big", "larger than"},
        {"/big-undeclared", "larger than"},
        {"/slow", "within 10 s"},
        {"/hop4", "redirects"},
        {"/to-file", "not http or https"},
        {"/missing", "HTTP status 404"},
        {"file:///etc/passwd", "only http and https"},
        {"ftp://127.0.0.1/x.png", "only http and https"},
        {"data:image/png;base64,AAAA", "only http and https"},
    };
    for (const Case& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        const auto r = Get(c.path, quick);
        EXPECT_FALSE(r.ok) << c.path;
        EXPECT_NE(r.error.find(c.cause), std::string::npos) << c.path << ": " << r.error;
        EXPECT_TRUE(r.body.empty()) << c.path;
        // Refused on the limits, well before curl's own 10 s in real time would end it.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8)) << c.path;
    }
}

TEST_F(Fetch, ThreeRedirectsAreFollowed) {
    const auto r = Get("/hop3");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.body.size(), sizeof kTinyPng);
}

TEST_F(Fetch, DroppingASlowDownloadDoesNotWaitForIt) {
    auto fetch = HttpFetch::Start(server.base() + "/slow");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto start = std::chrono::steady_clock::now();
    fetch.reset();
    // Waiting for it would take the server's 5 s stall.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST_F(Fetch, TheWorkerStepSeesTheBody) {
    auto fetch = HttpFetch::Start(server.base() + "/page", {}, [](engine::FetchResult& r) {
        r.ok = false;
        r.error = "checked " + std::to_string(r.body.size());
    });
    while (!fetch->Done()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(fetch->Result().ok);
    EXPECT_EQ(fetch->Result().error, "checked 26");
}

TEST(PictureDecode, DecodesWithinTheLimitOnly) {
    engine::DecodedPixels px;
    std::string error;
    ASSERT_TRUE(engine::DecodePixels(kTinyPng, sizeof kTinyPng, 2048, 2048, px, error)) << error;
    EXPECT_EQ(px.width, 2);
    EXPECT_EQ(px.height, 1);
    ASSERT_EQ(px.rgba.size(), 8u);
    EXPECT_EQ(px.rgba[0], 255);  // red
    EXPECT_EQ(px.rgba[6], 255);  // blue

    const std::string huge = HugePngHeader();
    EXPECT_FALSE(engine::DecodePixels(reinterpret_cast<const std::uint8_t*>(huge.data()), huge.size(), 2048,
                                      2048, px, error));
    EXPECT_NE(error.find("4096x4096"), std::string::npos) << error;

    const std::string page = "<html>not a picture</html>";
    EXPECT_FALSE(engine::DecodePixels(reinterpret_cast<const std::uint8_t*>(page.data()), page.size(), 2048,
                                      2048, px, error));
    EXPECT_NE(error.find("not a picture"), std::string::npos) << error;
    // A picture cut short.
    EXPECT_FALSE(engine::DecodePixels(kTinyPng, 40, 2048, 2048, px, error));
}

}  // namespace
