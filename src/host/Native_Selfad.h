#pragma once
// Native_Selfad: a native ad card the game draws itself from what the host describes.
//
// Contract
// - Each enabling hides the card (`bg`), registers it among all cards, measures the root canvas and
//   asks the host 0.01 s later (the bridge's one-shot timer): the geometry of `bg` and of `clickBtn`
//   in screen pixels, with `posid` and `adIndex`. flushAd() asks again.
// - The answer must be one NativeAdAnswer accepts. Its pictures (the logo when its address is not
//   empty, and the main picture: "img", else "icon") are downloaded off the main thread, each at most
//   4 MB, 10 s and 3 redirects, http and https only, and must decode to at most 2048x2048. The card is
//   shown only when every picture it asked for has arrived; it then hides every other card, so at most
//   one is visible. A bad answer, no main picture, or any refused picture keeps it hidden, with one
//   log line. A new request drops the downloads of the one before.
// - onAdClick() (the click button) reports the click to the host and hides the card.
// - The click button's background is the picture `btnbgname`.png of dataFolder, when it exists.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/HttpFetch.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace engine {
class RectTransform;
}  // namespace engine

class Native_Selfad : public engine::Component {
  public:
    // The game's packaged data folder (set at set-up); the click button's background is read there.
    static inline std::string dataFolder;
    // Limits of a picture download and of a picture.
    static constexpr std::size_t kMaxBytes = 4u << 20;
    static constexpr double kTimeoutSeconds = 10.0;
    static constexpr int kMaxRedirects = 3;
    static constexpr int kMaxPictureSide = 2048;
    // The clock the download time limit is read from; real time when empty (tests run it faster).
    static inline std::function<double()> clock;

    std::string posid = "0";
    int adIndex = 0;
    std::string btnbgname;
    engine::Ref<engine::Image> bg;  // the card: visible exactly when this object is shown
    engine::Ref<engine::Image> logo;
    engine::Ref<engine::Text> adtext;
    engine::Ref<engine::GameObject> clickBtn;
    float sw = 0, sh = 0;
    std::string adstr, btnstr;

    ~Native_Selfad() override;
    void Awake() override;
    // Wires the click button.
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void flushAd();
    void onAdClick();
    // The request (run by the timer after an enabling).
    void Request();
    // The host's answer (null or empty: no card).
    void OnAnswer(const std::optional<std::string>& answer);

    bool IsShown() const;
    bool Downloading() const { return !_downloads.empty(); }
    // Every card enabled at least once that still exists.
    static std::vector<Native_Selfad*> AllAds();
    // The last line this card logged (empty when none yet).
    const std::string& lastLog() const { return _lastLog; }

    // Geometry of a rectangle for the host: "left;top;width;height" in screen pixels, top measured
    // down from the top of the screen; `topLeft` is the rectangle's top-left corner in UI screen
    // space (y up), `size` its layout size, (sw, sh) the canvas in layout units, `screen` in pixels.
    static std::string tran(glm::vec2 topLeft, glm::vec2 size, float sw, float sh, glm::vec2 screen);
    std::string tran(const engine::RectTransform& rect) const;

  private:
    struct Download {
        std::unique_ptr<engine::HttpFetch> fetch;
        engine::Ref<engine::Image> target;
    };
    void StartDownload(const std::string& url, engine::Image* target);
    void Fail(const std::string& why);
    void Show();
    void Log(const std::string& line);
    void SetButtonBackground();

    std::vector<Download> _downloads;
    std::vector<std::pair<engine::Ref<engine::Image>, engine::PicturePtr>> _arrived;
    std::string _lastLog;
};
