#pragma once
// The desktop stand-in for the game's host application: it answers every request locally.
//
// - "getGGtype": the ad level of the settings.
// - "onEvent"(name): one JSON line {"t": UTC ISO-8601 time, "event": name} appended to the analytics file
//   (its folder is created; the file is opened and closed per event so a killed game loses nothing).
// - "androidToast"(text): kept in Toasts() with the real time it was shown, for the UI to draw.
// - "exitGame": ExitRequested() turns true and the exit handler (set by the app) runs.
// - "showVideo": a video that is watched to the end: "onVideoShow" is delivered at the next delivery,
//   "onVideoComplete" at the one after (one frame apart).
// - "enterVivoGameCenter": answered with "enterVivoGameCenterSucccess" at the next delivery.
// - Banners and native ads: BannerVisible()/NativeVisible() say whether a phone would show one now.
//   Interstitials and full-screen videos are counted.
// - Native image cards ("showNativeImage_self", "showNativeImage_selfId"): answered at the next delivery
//   with "onRetrurnBtnStr" and the local test card, the text of card.txt in nativeCardFolder with
//   "{base}" replaced by the address of a server on 127.0.0.1 that serves that folder's pictures (started
//   at the first request). Without a card file there is no answer (no inventory).
// - Everything else a phone would open (rating page, privacy policy, more games, age notice) is logged.
// Every call is logged through the log sink (stderr by default).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/desktop/HostSettings.h"
#include "platform/host/HostTransport.h"

namespace engine {
class Engine;
class LoopbackHttpServer;
}  // namespace engine

class DesktopHost final : public engine::HostTransport {
  public:
    struct Toast {
        std::string text;
        double time = 0;  // the clock's seconds when shown
    };
    static constexpr double kToastSeconds = 2.0;  // a short toast on a phone

    explicit DesktopHost(HostSettings settings);
    ~DesktopHost() override;

    void CallStatic(std::string_view method, const std::vector<engine::HostArg>& args) override;
    int CallInt(std::string_view method) override;

    // Every toast shown so far, oldest first; VisibleToasts those shown within kToastSeconds of `now`.
    const std::vector<Toast>& Toasts() const { return _toasts; }
    std::vector<Toast> VisibleToasts(double now) const;
    std::vector<Toast> VisibleToasts() const { return VisibleToasts(Now()); }
    // The clock's seconds now (the time base of the toasts).
    double Now() const { return _clock(); }

    bool BannerVisible() const { return _bannerVisible; }
    bool NativeVisible() const { return _nativeVisible; }
    int InterstitialCount() const { return _interstitials; }
    int FullScreenVideoCount() const { return _fullScreenVideos; }
    bool ExitRequested() const { return _exitRequested; }

    void SetExitHandler(std::function<void()> handler) { _exitHandler = std::move(handler); }
    // Real seconds for toast times (default: a steady clock from the host's creation).
    void SetClock(std::function<double()> clock) { _clock = std::move(clock); }
    void SetLogSink(std::function<void(const std::string&)> sink) { _log = std::move(sink); }

    const std::string& AnalyticsPath() const { return _analyticsPath; }

  private:
    void AppendAnalytics(const std::string& event);
    void AnswerNativeCard(const std::string& call);
    void Log(const std::string& line) const;

    HostSettings _settings;
    std::unique_ptr<engine::LoopbackHttpServer> _cardServer;
    std::string _analyticsPath;
    std::vector<Toast> _toasts;
    bool _bannerVisible = false;
    bool _nativeVisible = false;
    int _interstitials = 0;
    int _fullScreenVideos = 0;
    bool _exitRequested = false;
    std::function<void()> _exitHandler;
    std::function<double()> _clock;
    std::function<void(const std::string&)> _log;
};

// The desktop run's host: makes `settings` this run's host settings, creates a DesktopHost whose exit
// request quits the engine, a HostSystem that owns it and delivers its callbacks to the object named
// `receiverName`, and the overlay that draws its toasts and banner placeholder. Returns the host.
DesktopHost& InstallDesktopHost(engine::Engine& engine, const HostSettings& settings,
                                std::string receiverName);

// The current host when it is the desktop one, else null.
DesktopHost* CurrentDesktopHost();
