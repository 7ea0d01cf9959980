#pragma once
// ADManager: the bridge to the host application (ads, analytics, store and legal pages, toasts, exit),
// its one-shot real-time timers and the interstitial pacing.
//
// Contract
// - One bridge per run, reached through `_instance`; its object is named "ADManager" because the host
//   addresses its callbacks (onVideoShow, onVideoComplete, ...) to the object of that name.
// - ggtype is the ad level the host reported once at creation: 0 no ads; 1, 2, 3 ads with an
//   interstitial cool-down of 60, 30, 1 seconds. Outside the domestic build (`isGuoNei` false) it is 3
//   whatever the host answers.
// - Host requests go through engine::Host(). When the host cannot be reached the request fails at that
//   point: one log line, and the rest of that operation is skipped (state changed before stays changed).
// - Pending receivers (video callback, native answer, banner close, game center, exit) are replaced by
//   the next request of the same kind and never cleared; a host callback may use them any number of
//   times. A callback whose receiver is absent still shows its toast.
// - Every frame (AdvanceFrame with the unscaled frame time): interstitial cool-down and armed delay,
//   then the one-shot timers. All times here are real seconds, unaffected by the game time scale.
// - Main thread only. Host callbacks are delivered between frames.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "host/ADCallback.h"
#include "host/TimeOutAction.h"
#include "host/gnhw.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"

namespace engine {
struct HostMessage;
class HostArg;
}  // namespace engine

// Raised by setTimeOut when the action is already pending.
class DuplicateTimeOut : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

class ADManager : public engine::Component {
  public:
    using Action = std::function<void()>;
    using StringCallback = std::function<void(const std::optional<std::string>&)>;

    // The single live bridge (null before the first one is created).
    static inline ADManager* _instance = nullptr;

    // Settings of the build (from CurrentHostSettings() at creation).
    std::string calssl = "com.eggborn.host.GameActivity";
    gnhw Locale_area = gnhw::EN;
    bool isGuoNei = false;
    // Process-wide: read by the reward screens and ADGGType.
    static inline int ggtype = 0;
    static inline bool isNotTapTap = false;
    bool isApplication = false;
    bool hasMore = false;

    // Pending receivers. A receiver that is also a scene object counts as absent once it is destroyed.
    ADCallback* adcallback = nullptr;
    int ADIndex = 0;
    StringCallback snircb;
    Action baneradcallback;
    Action evgcsuccb;
    Action exitcb;

    // Interstitial pacing.
    int insertTimeLimit = 0;
    float insertTimeCount = 0;
    bool canShowInsert = false;
    float insertDelay = 0;
    float insertDelaySetTime = 0;
    int InsertIndex = 0;

    // The bridge's children under "Canvas_AD" (looked up when it first runs; absent ones stay null).
    engine::Ref<engine::GameObject> logoimg;
    engine::Ref<engine::GameObject> native, nativeImg, InsertTest, bannerTest, videoTest, InsertVideo,
        gameCenterDialog;

    ADManager();
    ~ADManager() override;

    // Creation: Create(); a second bridge destroys its own object. The object survives scene loads and
    // answers the host's callbacks by name.
    void Awake() override;
    // First run: child lookups, then FirstRun().
    void Start() override;
    // AdvanceFrame with the real frame time.
    void Update() override;

    // Creation step: becomes _instance unless one exists (returns false: this copy must go), takes the
    // build switches, asks the host for the ad level.
    bool Create();
    // The cool-down for the ad level and the start-up logo.
    void FirstRun();
    // One frame of pacing and timers; `unscaledDt` in real seconds.
    void AdvanceFrame(float unscaledDt);

    // Host requests.
    int getGGType();
    void onEvent(const std::string& str);
    void androidToast(const std::string& str);
    // A toast in the host's language: `domestic` in the domestic build (isGuoNei), else `english`.
    void Toast(const char* domestic, const char* english);
    void showVideo(ADCallback* adc, int index);
    void showVideo(Action action1, Action falsecb);
    void showBanner(Action adc);
    void showBanner();
    void hideBanner();
    void showInsert();
    void showInsertIdIndex(int id);
    void showInsertId(const std::string& id);
    void showInsertCloseSize(int size);
    void showInsertDelay(float time, int number);
    void showFullScreenVideo();
    void showNative(int x, int y, int size);
    void hideNative();
    void showNativeImage(StringCallback rcb);
    void showNativeImageId(StringCallback rcb, const std::string& id, const std::string& adstr,
                           const std::string& btnstr, int index);
    void nativeImageBtnClicked();
    void enterVivoGameCenter(Action succcb);
    void haoping();
    void yizc();
    void more();
    void showslts(int age, const std::optional<std::string>& content);
    void exitGame();
    void reigstExitCb(Action ecb);
    // Registers a one-shot timer of `time` real seconds. Throws DuplicateTimeOut when the same action
    // is already pending (the pending timer keeps its time).
    void setTimeOut(TimeOutAction acb, float time);
    std::size_t PendingTimeOuts() const { return times.size(); }

    // Host callbacks (by name from the host; HandleHostMessage dispatches a delivered message).
    void onVideoShow();
    void onVideoComplete();
    void onVideoClose();
    void onVideoFailed();
    void onBannerClose();
    void onRetrurnBtnStr(const std::optional<std::string>& str);
    void enterVivoGameCenterSucccess();
    void onExitGame();
    // Returns whether the method names a callback of the bridge.
    bool HandleHostMessage(const engine::HostMessage& message);

    // The pending video receiver, or null when there is none or it has been destroyed.
    ADCallback* PendingVideoReceiver() const;

  private:
    struct PendingTimeOut {
        TimeOutAction action;
        float time;
    };
    // Asks the host; false (after one log line) when it cannot be reached.
    bool CallHost(const char* method, std::vector<engine::HostArg> args);
    bool InsertAllowed();
    void LogoStep();
    void PlaceBannerPlaceholder();
    void ArmInsert(float delay);
    void AdvanceTimeOuts(float dt);

    std::vector<PendingTimeOut> times;
    engine::Ref<engine::Object> _adcallbackObject;  // the receiver's handle when it is a scene object
    bool _adcallbackIsObject = false;
    bool _duplicate = false;
};
