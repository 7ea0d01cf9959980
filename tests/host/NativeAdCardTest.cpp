// The native ad card: the geometry it sends, the answers it accepts, at most one card shown, the
// click, and pictures downloaded from a server on 127.0.0.1 (refused when too large, too slow,
// redirected too often or elsewhere than http/https, or not a picture).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "HostBridgeFixture.h"
#include "host/NativeAdAnswer.h"
#include "host/Native_Selfad.h"
#include "platform/input/Input.h"
#include "platform/net/LoopbackHttpServer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"
#include "support/ManualClock.h"

using engine::GameObject;

namespace {

const unsigned char kTinyPng[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d,
                                  0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01,
                                  0x08, 0x02, 0x00, 0x00, 0x00, 0x7b, 0x40, 0xe8, 0xdd, 0x00, 0x00, 0x00,
                                  0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0x00, 0x04,
                                  0xff, 0x01, 0x07, 0x00, 0x01, 0xff, 0xe2, 0x23, 0x9e, 0x59, 0x00, 0x00,
                                  0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

TEST(NativeAdAnswerParse, KeepsOnlyAnswersACardCanBeDrawnFrom) {
    NativeAdAnswer a;
    std::string why;
    ASSERT_TRUE(NativeAdAnswer::Parse("clickBnText,Open;logo,;img,a.short.webp;", a, why)) << why;
    EXPECT_EQ(a.Get("clickBnText"), "Open");
    EXPECT_EQ(a.Get("logo"), "");
    EXPECT_EQ(a.MainPicture(), "a");
    // "icon" stands in for an empty "img"; text after a second comma is not part of the value; an
    // empty key is skipped.
    ASSERT_TRUE(NativeAdAnswer::Parse(",x;clickBnText,Go,extra;logo,l;img,;icon,i", a, why)) << why;
    EXPECT_EQ(a.Get("clickBnText"), "Go");
    EXPECT_EQ(a.MainPicture(), "i");

    struct Bad {
        const char* answer;
        const char* why;
    } bad[] = {
        {"logo,;img,a", "clickBnText"},
        {"clickBnText,Open;img,a", "logo"},
        {"clickBnText,Open;logo,", "img"},
        {"clickBnText,Open;logo,;img,a;img,b", "twice"},
        {"clickBnText,Open;logo;img,a", "no comma"},
        {"", "clickBnText"},
    };
    for (const Bad& b : bad) {
        EXPECT_FALSE(NativeAdAnswer::Parse(b.answer, a, why)) << b.answer;
        EXPECT_NE(why.find(b.why), std::string::npos) << b.answer << ": " << why;
    }
}

TEST(NativeAdGeometry, IsInScreenPixelsFromTheTopLeft) {
    // A 400x200 rectangle whose top-left corner is 100 px from the left and 900 px up a 960 px screen,
    // on a 1080x1920 canvas drawn on 540x960 pixels: widths and heights are halved.
    EXPECT_EQ(Native_Selfad::tran({100, 900}, {400, 200}, 1080, 1920, {540, 960}), "100;60;200;100");
    EXPECT_EQ(Native_Selfad::tran({10.5f, 720}, {3, 3}, 1920, 1080, {1280, 720}), "10.5;0;2;2");
}

class NativeAdCard : public HostBridgeTest {
  protected:
    void SetUp() override {
        HostBridgeTest::SetUp();
        std::string error;
        ASSERT_TRUE(server.Start(error)) << error;
        Make(0, 3);  // outside the domestic build the ad level is 3
        engine::Input::SetScreenSize({1280, 720});
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::UICanvas>();
        eng->Step(1);
    }
    void TearDown() override {
        server.Stop();
        Native_Selfad::clock = {};
        HostBridgeTest::TearDown();
    }

    static void Serve(const std::string& path, engine::LoopbackHttpServer::Reply& r) {
        r.status = 200;
        if (path == "/a.png" || path == "/logo.png" || path == "/hop0") {
            r.contentType = "image/png";
            r.body.assign(reinterpret_cast<const char*>(kTinyPng), sizeof kTinyPng);
        } else if (path == "/big.png") {
            r.body.assign(5u << 20, 'x');
        } else if (path == "/slow.png") {
            // A picture whose bytes come 30 s after the headers (without a body the download would
            // end with the headers); on the test's clock, past the time limit.
            clock.Advance(Native_Selfad::kTimeoutSeconds + 1);
            r.contentType = "image/png";
            r.body.assign(reinterpret_cast<const char*>(kTinyPng), sizeof kTinyPng);
            r.stallSeconds = 30;
        } else if (path == "/late.png") {
            // Just within the time limit on the test's clock.
            clock.Advance(Native_Selfad::kTimeoutSeconds - 1);
            r.contentType = "image/png";
            r.body.assign(reinterpret_cast<const char*>(kTinyPng), sizeof kTinyPng);
            r.stallSeconds = 0.3;
        } else if (path.rfind("/hop", 0) == 0) {
            r.status = 302;
            r.headers.push_back({"Location", "/hop" + std::to_string(std::stoi(path.substr(4)) - 1)});
        } else if (path == "/to-ftp") {
            r.status = 302;
            r.headers.push_back({"Location", "ftp://127.0.0.1/a.png"});
        } else if (path == "/page.png") {
            r.body = "<html>a page</html>";
        } else {
            r.status = 404;
        }
    }

    Native_Selfad* Card(const std::string& name) {
        GameObject* root = GameObject::Create(name, &canvas->transform());
        root->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400});
        root->SetActive(false);
        auto* card = root->AddComponent<Native_Selfad>();
        GameObject* bg = GameObject::Create("bg", &root->transform());
        bg->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400});
        card->bg = bg->AddComponent<engine::Image>();
        card->logo = GameObject::Create("logo", &bg->transform())->AddComponent<engine::Image>();
        card->adtext = GameObject::Create("adtext", &bg->transform())->AddComponent<engine::Text>();
        GameObject* click = GameObject::Create("clickBtn", &bg->transform());
        click->AddComponent<engine::RectTransform>()->Place({0.5f, 0}, {0.5f, 0}, {0, 20}, {240, 80});
        click->AddComponent<engine::Image>();
        click->AddComponent<engine::Button>();
        card->clickBtn = click;
        card->btnbgname = "btn";
        return card;
    }
    // Enables the card and runs until the host was asked.
    void Enable(Native_Selfad* card) {
        host.ClearCalls();
        card->gameObject()->SetActive(true);
        eng->Step(3);
    }
    void Answer(const std::string& answer) { bridge->onRetrurnBtnStr(answer); }
    // Steps frames (and real time) until no download is left.
    void Settle(Native_Selfad* card) {
        const auto start = std::chrono::steady_clock::now();
        while (card->Downloading() && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
            eng->Step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        eng->Step(1);
    }
    std::string Url(const char* path) const { return server.base() + path; }
    std::string GoodAnswer(const char* img = "/a.png") const {
        return "clickBnText,立即下载;logo," + Url("/logo.png") + ";img," + Url(img) + ";";
    }

    // The clock the time limit is read from (where a test sets it), moved on by the slow answers.
    static inline ManualClock clock;
    engine::LoopbackHttpServer server{Serve};
    GameObject* canvas = nullptr;
};

TEST_F(NativeAdCard, SendsItsGeometryAndShowsTheHostsCard) {
    Native_Selfad* card = Card("Card");
    Enable(card);
    ASSERT_EQ(host.Count("showNativeImage_selfId"), 1u);
    const auto& call = host.calls().back();
    ASSERT_EQ(call.args.size(), 4u);
    EXPECT_EQ(call.args[0].asString(), "0");
    // The canvas is 1920x1080 layout units on 1280x720 pixels: the 600x400 card sits in the middle.
    EXPECT_EQ(call.args[1].asString(), "440;226.66666;400;266.66666");
    EXPECT_EQ(call.args[2].asString(), "560;426.66666;160;53.333332;btn");
    EXPECT_FALSE(card->IsShown());

    Answer(GoodAnswer());
    Settle(card);
    ASSERT_TRUE(card->IsShown()) << card->lastLog();
    EXPECT_EQ(card->adtext->text(), "立即下载");
    ASSERT_TRUE(card->bg->sprite);
    EXPECT_EQ(card->bg->sprite->width(), 2);
    ASSERT_TRUE(card->logo->sprite);

    card->clickBtn->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(host.Count("nativeImageBtnClicked_self"), 1u);
    EXPECT_FALSE(card->IsShown());
}

TEST_F(NativeAdCard, RefusedAnswersAndPicturesKeepItHiddenWithOneLogLine) {
    Native_Selfad* card = Card("Card");
    Enable(card);
    const std::string answers[] = {
        "clickBnText,Open;img," + Url("/a.png"),                                  // no logo key
        "clickBnText,Open;logo,;img," + Url("/a.png") + ";img," + Url("/a.png"),  // repeated key
        "clickBnText,Open;logo;img," + Url("/a.png"),                             // part without a comma
        "clickBnText,Open;logo,;img,;icon,",                                      // no picture at all
        GoodAnswer("/big.png"),
        GoodAnswer("/hop5"),
        GoodAnswer("/to-ftp"),
        GoodAnswer("/page.png"),
        GoodAnswer("/missing.png"),
        "clickBnText,Open;logo,;img,file:///etc/hostname",
        "clickBnText,Open;logo,;img,data:image/png;base64,AAAA",
    };
    for (const std::string& answer : answers) {
        std::stringstream log;
        auto* old = std::clog.rdbuf(log.rdbuf());
        Answer(answer);
        Settle(card);
        std::clog.rdbuf(old);
        EXPECT_FALSE(card->IsShown()) << answer;
        const std::string lines = log.str();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << answer << "\n" << lines;
    }
    // A good answer still shows it afterwards.
    Answer(GoodAnswer());
    Settle(card);
    EXPECT_TRUE(card->IsShown()) << card->lastLog();
}

TEST_F(NativeAdCard, ASlowPictureNeverStallsAFrameAndANewRequestDropsIt) {
    Native_Selfad* card = Card("Card");
    Enable(card);
    Answer(GoodAnswer("/slow.png"));
    const auto start = std::chrono::steady_clock::now();
    eng->Step(30);
    // A frame waiting for the picture would wait the server's 30 s (or curl's own 10 s).
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(card->Downloading());
    EXPECT_FALSE(card->IsShown());
    Answer(GoodAnswer());
    Settle(card);
    EXPECT_TRUE(card->IsShown()) << card->lastLog();
}

TEST_F(NativeAdCard, APictureLaterThanTenSecondsIsRefusedAndALateOneWithinThemShown) {
    Native_Selfad::clock = clock.Reader();
    Native_Selfad* card = Card("Card");
    Enable(card);
    std::stringstream log;
    auto* old = std::clog.rdbuf(log.rdbuf());
    Answer(GoodAnswer("/slow.png"));
    Settle(card);
    std::clog.rdbuf(old);
    EXPECT_FALSE(card->IsShown());
    EXPECT_NE(log.str().find("within 10 s"), std::string::npos) << log.str();
    Answer(GoodAnswer("/late.png"));
    Settle(card);
    EXPECT_TRUE(card->IsShown()) << card->lastLog();
}

TEST_F(NativeAdCard, AtMostOneCardIsShown) {
    Native_Selfad* first = Card("First");
    Native_Selfad* second = Card("Second");
    Enable(first);
    first->OnAnswer(GoodAnswer());
    Settle(first);
    Enable(second);
    EXPECT_TRUE(first->IsShown());
    second->OnAnswer(GoodAnswer());
    Settle(second);
    EXPECT_TRUE(second->IsShown());
    EXPECT_FALSE(first->IsShown());
    EXPECT_EQ(Native_Selfad::AllAds().size(), 2u);
}

TEST_F(NativeAdCard, WithoutAdsItNeverShows) {
    ADManager::ggtype = 0;
    Native_Selfad* card = Card("Card");
    Enable(card);
    EXPECT_EQ(host.Count("showNativeImage_selfId"), 0u);
    EXPECT_FALSE(card->IsShown());
}

}  // namespace
