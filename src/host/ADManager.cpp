/*
 * Passes ad requests, analytics events and toasts to the host and brings the host's answers back
 * to the game. Awake claims the single instance and reads market and ad level, Start finds the
 * child objects and begins the logo step, and Update drives the interstitial delay and the timers.
 * A request that expects an answer first stores its receiver in a slot, then calls the host; the
 * answer arrives by name through HandleHostMessage or a registered operation and runs whatever
 * that slot holds. Ad level 0 means no ads: videos and native images then answer at once without
 * the host.
 */
#include "host/ADManager.h"

#include <iostream>

#include "host/desktop/HostSettings.h"
#include "platform/host/HostTransport.h"
#include "platform/object/Transform.h"
#include "platform/prefs/PrefStore.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"

namespace {
// Cool-down after an interstitial request, by ad level 1, 2, 3.
constexpr int kInsertTimeLimits[] = {60, 30, 1};
constexpr float kLogoSeconds = 2.5f;
constexpr float kLogoInsertDelay = 0.5f;

void LogLine(const std::string& line) { std::clog << "[ADManager] " << line << "\n"; }
}  // namespace

ADManager::ADManager() = default;

ADManager::~ADManager() {
    if (_instance == this) _instance = nullptr;
}

void ADManager::Awake() {
    if (!Create()) {
        // Start and Update test this flag, so a second manager waiting for its destruction neither
        // looks up children nor runs timers.
        _duplicate = true;
        engine::GameObject::Destroy(gameObject());
        return;
    }
    engine::GameObject::DontDestroyOnLoad(gameObject());
    // These names must stay the same as the strings HandleHostMessage compares, since both ways
    // lead to the same handlers.
    RegisterOperation("onVideoShow", [this] { onVideoShow(); });
    RegisterOperation("onVideoComplete", [this] { onVideoComplete(); });
    RegisterOperation("onVideoClose", [this] { onVideoClose(); });
    RegisterOperation("onVideoFailed", [this] { onVideoFailed(); });
    RegisterOperation("onBannerClose", [this] { onBannerClose(); });
    RegisterOperation("onRetrurnBtnStr", [this](const std::string& s) { onRetrurnBtnStr(s); });
    RegisterOperation("enterVivoGameCenterSucccess", [this] { enterVivoGameCenterSucccess(); });
    RegisterOperation("onExitGame", [this] { onExitGame(); });
}

void ADManager::Start() {
    if (_duplicate) return;
    engine::Transform& t = transform();
    auto child = [&](const char* path) -> engine::GameObject* {
        // A missing child becomes null, which the logo and banner steps test for before use.
        engine::Transform* c = t.Find(path);
        return c ? &c->gameObject() : nullptr;
    };
    logoimg = child("Canvas_AD/Image");
    native = child("Canvas_AD/ADTest/native");
    nativeImg = child("Canvas_AD/ADTest/nativeImg");
    InsertTest = child("Canvas_AD/ADTest/InsertTest");
    bannerTest = child("Canvas_AD/ADTest/bannerTest");
    videoTest = child("Canvas_AD/ADTest/videoTest");
    InsertVideo = child("Canvas_AD/ADTest/InsertVideo");
    gameCenterDialog = child("Canvas_AD/ADTest/gameCenterDialog");
    PlaceBannerPlaceholder();
    FirstRun();
}

void ADManager::PlaceBannerPlaceholder() {
    if (!bannerTest) return;
    auto* rect = bannerTest->GetComponent<engine::RectTransform>();
    if (!rect) return;
    // Screen space has its origin at the bottom: a centre half the height up sits on the bottom edge.
    const auto corners = rect->GetWorldCorners();
    // The position is shifted by a difference, which works wherever the pivot lies. With corners
    // at y 300 and 400 the height is 100 and the centre 350, so the shift is 50 - 350 = -300 and
    // the lower edge lands on 0.
    const float height = corners[1].y - corners[0].y;
    const float centreY = (corners[0].y + corners[1].y) * 0.5f;
    glm::vec3 p = bannerTest->transform().position();
    p.y += height * 0.5f - centreY;
    bannerTest->transform().SetPosition(p);
}

void ADManager::Update() {
    if (_duplicate) return;
    // Unscaled time keeps the ad timers running while the game's time scale is 0.
    AdvanceFrame(engine::Time::unscaledDeltaTime());
}

bool ADManager::Create() {
    if (_instance && _instance != this) return false;
    _instance = this;
    const HostSettings& settings = CurrentHostSettings();
    Locale_area = static_cast<gnhw>(settings.market);
    isNotTapTap = settings.isNotTapTap;
    isApplication = settings.isApplication;
    hasMore = settings.hasMore;
    isGuoNei = Locale_area != gnhw::EN;
    // Zeroed first because getGGType returns the present value when the host call fails, so a
    // failure means no ads. isGuoNei has to be set before this call, which reads it.
    ggtype = 0;
    ggtype = getGGType();
    return true;
}

void ADManager::FirstRun() {
    if (ggtype >= 1 && ggtype <= 3) insertTimeLimit = kInsertTimeLimits[ggtype - 1];
    if (isApplication) return;
    if (isGuoNei) {
        if (logoimg) logoimg->SetActive(true);
        setTimeOut(TimeOutAction(this, &ADManager::LogoStep), kLogoSeconds);
    } else if (logoimg) {
        logoimg->SetActive(false);
    }
}

void ADManager::LogoStep() {
    if (logoimg) logoimg->SetActive(false);
    if (!engine::HasPrefs()) return;
    engine::PrefStore& prefs = engine::Prefs();
    // Level 6 is the first that passes; a missing lv key counts as 1.
    if (prefs.GetInt("firstTimeEnterGame", 0) == 1 && prefs.GetInt("lv", 1) > 5 && isNotTapTap)
        ArmInsert(kLogoInsertDelay);
}

void ADManager::ArmInsert(float delay) {
    // There is one pending request at most: arming again restarts the wait and replaces the delay.
    // AdvanceFrame adds to insertDelay even when nothing is armed, so it has to be zeroed here.
    canShowInsert = true;
    insertDelay = 0;
    insertDelaySetTime = delay;
}

void ADManager::AdvanceFrame(float dt) {
    if (insertTimeCount > 0) insertTimeCount -= dt;
    insertDelay += dt;
    // Firing uses up the arming even if hasMore or the cool-down then prevents the request.
    // InsertIndex runs 0, 1, 2, 0 and moves on after each attempt, shown or not.
    if (insertDelay >= insertDelaySetTime && canShowInsert && isNotTapTap) {
        insertDelay = 0;
        canShowInsert = false;
        if (!hasMore) {
            showInsertIdIndex(InsertIndex);
            InsertIndex = (InsertIndex + 1) % 3;
        }
    }
    AdvanceTimeOuts(dt);
}

void ADManager::AdvanceTimeOuts(float dt) {
    if (times.empty()) return;
    // Only the timers pending at the start of the step count down now; one added by a running action
    // starts counting next frame.
    std::vector<TimeOutAction> snapshot;
    snapshot.reserve(times.size());
    for (const PendingTimeOut& t : times) snapshot.push_back(t.action);
    for (const TimeOutAction& action : snapshot) {
        // Entries are searched for by action each time, because a running action may add or remove
        // timers and so invalidate iterators into the vector.
        auto find = [&] {
            for (auto it = times.begin(); it != times.end(); ++it)
                if (it->action.SameAs(action)) return it;
            return times.end();
        };
        auto it = find();
        // An earlier action in this step has removed this timer, so it must not run.
        if (it == times.end()) continue;
        it->time -= dt;
        // A timer fires in the first step that brings it to 0 or below; one set to 0 s waits for
        // the next pass over the list.
        if (it->time > 0) continue;
        // Removed after the action ran, so an action that registers itself again meets its own entry.
        try {
            // A throwing action is logged and its entry still removed, so it neither repeats every
            // frame nor holds up the timers after it.
            action();
        } catch (const std::exception& e) {
            LogLine(std::string("a timer's action failed: ") + e.what());
        }
        it = find();
        if (it != times.end()) times.erase(it);
    }
}

void ADManager::setTimeOut(TimeOutAction acb, float time) {
    // The action itself is the key, so the same action can be pending only once; a second
    // registration throws and leaves the first one's remaining time untouched.
    for (const PendingTimeOut& t : times)
        if (t.action.SameAs(acb)) throw DuplicateTimeOut("An item with the same key has already been added.");
    times.push_back({std::move(acb), time});
}

bool ADManager::CallHost(const char* method, std::vector<engine::HostArg> args) {
    // A HostError becomes a log line and false, so a failed host call does not interrupt the game
    // code that made it. Other exceptions still pass through.
    try {
        engine::Host().CallStatic(method, args);
        return true;
    } catch (const engine::HostError& e) {
        LogLine(std::string(method) + ": " + e.what());
        return false;
    }
}

int ADManager::getGGType() {
    try {
        ggtype = engine::Host().CallInt("getGGtype");
    } catch (const engine::HostError& e) {
        LogLine(std::string("getGGtype: ") + e.what());
        return ggtype;
    }
    // Outside the domestic market the host's answer is replaced by 3, but only after a successful
    // call; the catch above returns before this line.
    if (!isGuoNei) ggtype = 3;
    return ggtype;
}

void ADManager::onEvent(const std::string& str) { CallHost("onEvent", {str}); }

void ADManager::androidToast(const std::string& str) { CallHost("androidToast", {str}); }

void ADManager::Toast(const char* domestic, const char* english) {
    androidToast(isGuoNei ? domestic : english);
}

ADCallback* ADManager::PendingVideoReceiver() const {
    // Never look through the raw pointer of a receiver that may be gone; its handle says.
    if (_adcallbackIsObject && !_adcallbackObject) return nullptr;
    return adcallback;
}

void ADManager::showVideo(ADCallback* adc, int index) {
    // Receiver, handle and index are stored before anything else, because at ad level 0
    // onVideoComplete reads them at once and the reward arrives before showVideo returns. There is
    // one slot, so a new request replaces the receiver of the last. A receiver that is not an
    // engine object has no handle to tell whether it still exists, so it must outlive its video.
    adcallback = adc;
    auto* object = dynamic_cast<engine::Object*>(adc);
    _adcallbackObject = object;
    _adcallbackIsObject = object != nullptr;
    ADIndex = index;
    if (ggtype == 0) {
        onVideoComplete();
        return;
    }
    CallHost("showVideo", {});
}

void ADManager::showVideo(Action action1, Action /*falsecb*/) {
    if (action1) action1();
}

void ADManager::showBanner(Action adc) {
    if (!isNotTapTap || ggtype == 0) return;
    baneradcallback = std::move(adc);
    CallHost("showBanner", {});
}

void ADManager::showBanner() {}

void ADManager::hideBanner() { CallHost("hideBanner", {}); }

void ADManager::showInsert() {}

bool ADManager::InsertAllowed() {
    // A yes also starts the cool-down, so this must be called once per request and not as a mere
    // query. At ad level 2 a request blocks all three kinds of interstitial for the next 30 s,
    // even if the host call fails.
    if (ggtype == 0 || insertTimeCount > 0) return false;
    insertTimeCount = static_cast<float>(insertTimeLimit);
    return true;
}

void ADManager::showInsertIdIndex(int id) {
    if (InsertAllowed()) CallHost("showInsertIdIndex", {id});
}

void ADManager::showInsertId(const std::string& id) {
    if (InsertAllowed()) CallHost("showInsertId", {id});
}

void ADManager::showInsertCloseSize(int size) {
    if (InsertAllowed()) CallHost("showInsertSzie", {size});
}

void ADManager::showInsertDelay(float time, int /*number*/) {
    // Nothing is requested yet: AdvanceFrame does that once the time is up, and the cool-down
    // still applies then.
    if (isNotTapTap) ArmInsert(time);
}

void ADManager::showFullScreenVideo() {
    if (ggtype != 0) CallHost("FullScreenVideo", {});
}

void ADManager::showNative(int x, int y, int size) {
    if (ggtype != 0) CallHost("showNative", {x, y, size});
}

void ADManager::hideNative() { CallHost("hideNative", {}); }

void ADManager::showNativeImage(StringCallback rcb) {
    snircb = std::move(rcb);
    if (ggtype == 0) {
        // Runs from a copy, so the callback may ask for another image and replace snircb while it
        // is still executing.
        if (StringCallback run = snircb) run(std::nullopt);
        return;
    }
    CallHost("showNativeImage_self", {});
}

void ADManager::showNativeImageId(StringCallback rcb, const std::string& id, const std::string& adstr,
                                  const std::string& btnstr, int index) {
    // Shares its slot with showNativeImage, so the later of two requests receives the button text.
    snircb = std::move(rcb);
    if (ggtype == 0) {
        if (StringCallback run = snircb) run(std::nullopt);
        return;
    }
    CallHost("showNativeImage_selfId", {id, adstr, btnstr, index});
}

void ADManager::nativeImageBtnClicked() { CallHost("nativeImageBtnClicked_self", {}); }

void ADManager::enterVivoGameCenter(Action succcb) {
    evgcsuccb = std::move(succcb);
    CallHost("enterVivoGameCenter", {});
}

void ADManager::haoping() { CallHost("haoping", {}); }
void ADManager::yizc() { CallHost("yszc", {}); }
void ADManager::more() { CallHost("more", {}); }

void ADManager::showslts(int age, const std::optional<std::string>& content) {
    CallHost("slts", {age, engine::HostArg(content)});
}

void ADManager::exitGame() { CallHost("exitGame", {}); }

void ADManager::reigstExitCb(Action ecb) { exitcb = std::move(ecb); }

void ADManager::onVideoShow() {
    if (ADCallback* r = PendingVideoReceiver()) r->onVideoShow(ADIndex);
    Toast("观看完整视频可获得奖励", "Watch the full video for a reward");
}

void ADManager::onVideoComplete() {
    // The lookup goes by object name, so renaming the manager's object would stop every video
    // reward, including the immediate ones at ad level 0.
    if (!engine::GameObject::Find("ADManager")) return;
    if (ADCallback* r = PendingVideoReceiver()) r->onVideoComplete(ADIndex);
    Toast("成功获得奖励", "Reward for success");
}

void ADManager::onVideoClose() {
    if (ADCallback* r = PendingVideoReceiver()) r->onVideoClose(ADIndex);
    Toast("未观看完整视频无法获得奖励", "No reward for not watching full video");
}

void ADManager::onVideoFailed() {
    if (ADCallback* r = PendingVideoReceiver()) r->onVideoFailed(ADIndex);
    Toast("暂时无广告", "No advertising for the time being");
}

// The receivers run from copies, so a receiver may replace its own slot while it runs.
void ADManager::onBannerClose() {
    if (Action run = baneradcallback) run();
}

void ADManager::onRetrurnBtnStr(const std::optional<std::string>& str) {
    if (StringCallback run = snircb) run(str);
}

void ADManager::enterVivoGameCenterSucccess() {
    if (Action run = evgcsuccb) run();
}

void ADManager::onExitGame() {
    if (Action run = exitcb) run();
}

bool ADManager::HandleHostMessage(const engine::HostMessage& m) {
    // An unknown name returns false, which tells the caller that the message was not handled here.
    // Only onRetrurnBtnStr uses the message's argument.
    const std::string& n = m.method;
    if (n == "onVideoShow")
        onVideoShow();
    else if (n == "onVideoComplete")
        onVideoComplete();
    else if (n == "onVideoClose")
        onVideoClose();
    else if (n == "onVideoFailed")
        onVideoFailed();
    else if (n == "onBannerClose")
        onBannerClose();
    else if (n == "onRetrurnBtnStr")
        onRetrurnBtnStr(m.arg);
    else if (n == "enterVivoGameCenterSucccess")
        enterVivoGameCenterSucccess();
    else if (n == "onExitGame")
        onExitGame();
    else
        return false;
    return true;
}
