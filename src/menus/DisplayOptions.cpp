/*
 * Keeps the display choices in the preference store and passes them on to the window, the display
 * settings and the input system. The setters store a value and apply it at once, while ApplyStored
 * replays the stored values without needing a panel. Refresh goes the other way and loads the
 * store into the controls, with _loading raised so that the controls do not write back. The Stored
 * helpers supply the defaults and replace unusable values, so other code here should read through
 * them.
 */
#include "menus/DisplayOptions.h"

#include "flow/MusicManager.h"
#include "host/ADManager.h"
#include "menus/Language.h"
#include "menus/SettingPanel.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/DisplaySettings.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/window/Window.h"

namespace {
constexpr int kButtonSound = 12;

engine::PrefStore& Store() { return engine::Prefs(); }
// Without a stored mode the answer follows the current window, and is false when there is none.
// Once SetFullscreen has stored a mode, the window is no longer asked.
bool StoredFullscreen() {
    if (Store().HasKey("WindowMode")) return Store().GetInt("WindowMode", 0) == 1;
    engine::Window* w = engine::Window::Current();
    return w && w->IsFullscreen();
}
int StoredFrameCap() {
    const int fps = Store().GetInt("FrameCap", DisplayOptions::kDefaultFrameCap);
    // Only the three offered caps pass: a stored 144 becomes 60, while 0 is kept because it means
    // no cap.
    return fps == 30 || fps == 60 || fps == 0 ? fps : DisplayOptions::kDefaultFrameCap;
}
}  // namespace

std::string DisplayOptions::ResolutionName(int index) {
    // The index is not checked; it must be within kResolutions.
    const Resolution& r = kResolutions[static_cast<std::size_t>(index)];
    return std::to_string(r.width) + "x" + std::to_string(r.height);
}

// Compares names, not numbers, so a stored text that matches no entry, such as "1024x768", falls
// back to index 0.
int DisplayOptions::StoredResolution() {
    const std::string name = Store().GetString("Resolution", ResolutionName(0));
    for (std::size_t i = 0; i < kResolutions.size(); ++i)
        if (ResolutionName(static_cast<int>(i)) == name) return static_cast<int>(i);
    return 0;
}

void DisplayOptions::ApplyResolution() {
    const Resolution& r = kResolutions[static_cast<std::size_t>(StoredResolution())];
    engine::DisplaySettings::SetResolution(r.width, r.height, StoredFullscreen());
}

void DisplayOptions::PickLowQualityForSoftwareGl() {
    engine::Renderer* renderer = engine::Renderer::Current();
    // Any stored quality ends this early, including the 0 written just below, so the choice is
    // made only once.
    if (!renderer || !renderer->softwareRasterizer() || Store().HasKey("Quality")) return;
    Store().SetInt("Quality", 0);
    SettingPanel::ApplyQuality(0);
    if (ADManager::_instance)
        ADManager::_instance->Toast(
            "检测到软件渲染，已自动选择流畅画质",
            "Software rendering detected: the Smooth (low) quality preset was chosen");
}

void DisplayOptions::ApplyStoredFrameCap() { engine::DisplaySettings::SetTargetFrameRate(StoredFrameCap()); }

void DisplayOptions::ApplyStored() {
    PickLowQualityForSoftwareGl();
    SettingPanel::ApplyQuality(Store().GetInt("Quality", 0));
    ApplyStoredFrameCap();
    // A missing key counts as 1, so pausing is on by default.
    engine::Input::SetPauseOnFocusLoss(Store().GetInt("PauseOnFocusLoss", 1) != 0);
    engine::Input::SetLookSensitivity(SettingPanel::StoredSensitive());
    static bool windowModeApplied = false;
    engine::Window* window = engine::Window::Current();
    // The flag is raised only when a mode was really applied, so a call made before there is a
    // window or a stored mode does not use up the one chance.
    if (window && !windowModeApplied && Store().HasKey("WindowMode")) {
        window->SetFullscreen(StoredFullscreen());
        windowModeApplied = true;
    }
    // With no stored resolution the size is left alone rather than forced to the default.
    if (Store().HasKey("Resolution")) ApplyResolution();
}

void DisplayOptions::Start() {
    engine::Ref<engine::Object> self(this);
    // Wraps an action so that it runs only when its toggle is switched on by the player. The
    // toggle that goes off reports false and is ignored, so one choice causes one action.
    auto onToggle = [this, self](const engine::Ref<engine::Toggle>& t, std::function<void()> action) {
        if (t)
            t->onValueChanged.AddListener(self, [this, action](bool on) {
                if (on && !_loading) action();
            });
    };
    onToggle(Windowed, [this] { SetFullscreen(false); });
    onToggle(FullScreen, [this] { SetFullscreen(true); });
    onToggle(Cap30, [this] { SetFrameCap(30); });
    onToggle(Cap60, [this] { SetFrameCap(60); });
    onToggle(CapNone, [this] { SetFrameCap(0); });
    if (PauseOnFocus)
        PauseOnFocus->onValueChanged.AddListener(self, [this](bool on) {
            if (!_loading) SetPauseOnFocusLoss(on);
        });
    onToggle(LanguageZh, [] {
        MusicManager::Sound(kButtonSound);
        Language::Set(Language::Choice::Chinese);
    });
    onToggle(LanguageEn, [] {
        MusicManager::Sound(kButtonSound);
        Language::Set(Language::Choice::English);
    });
    if (ResolutionPrev) ResolutionPrev->onClick.AddListener(self, [this] { StepResolution(-1); });
    if (ResolutionNext) ResolutionNext->onClick.AddListener(self, [this] { StepResolution(1); });
}

void DisplayOptions::OnEnable() { Refresh(); }

void DisplayOptions::Refresh() {
    // SetIsOn can fire the listeners from Start; without the flag, merely showing the panel would
    // play sounds and store values.
    _loading = true;
    const bool full = StoredFullscreen();
    if (full && FullScreen) FullScreen->SetIsOn(true);
    if (!full && Windowed) Windowed->SetIsOn(true);
    const int fps = StoredFrameCap();
    if (fps == 30 && Cap30) Cap30->SetIsOn(true);
    if (fps == 60 && Cap60) Cap60->SetIsOn(true);
    if (fps == 0 && CapNone) CapNone->SetIsOn(true);
    if (PauseOnFocus) PauseOnFocus->SetIsOn(Store().GetInt("PauseOnFocusLoss", 1) != 0);
    if (ResolutionText) ResolutionText->SetText(ResolutionName(StoredResolution()));
    const bool english = Language::current() == Language::Choice::English;
    if (english && LanguageEn) LanguageEn->SetIsOn(true);
    if (!english && LanguageZh) LanguageZh->SetIsOn(true);
    _loading = false;
}

// The mode has to be stored before ApplyResolution, which reads it back through StoredFullscreen.
void DisplayOptions::SetFullscreen(bool fullscreen) {
    MusicManager::Sound(kButtonSound);
    Store().SetInt("WindowMode", fullscreen ? 1 : 0);
    if (engine::Window* w = engine::Window::Current()) w->SetFullscreen(fullscreen);
    ApplyResolution();
}

void DisplayOptions::StepResolution(int step) {
    MusicManager::Sound(kButtonSound);
    const int n = static_cast<int>(kResolutions.size());
    // In C++ the remainder of a negative number is negative, hence the added n. From index 0 a
    // step of -1 gives (-1 + 5) % 5 = 4, the largest size; from 4 a step of 1 gives 0.
    const int index = ((StoredResolution() + step) % n + n) % n;
    Store().SetString("Resolution", ResolutionName(index));
    ApplyResolution();
    if (ResolutionText) ResolutionText->SetText(ResolutionName(index));
}

// Expects 30, 60 or 0. Any other value would be applied now but read back as 60 by StoredFrameCap.
void DisplayOptions::SetFrameCap(int fps) {
    MusicManager::Sound(kButtonSound);
    Store().SetInt("FrameCap", fps);
    engine::DisplaySettings::SetTargetFrameRate(fps);
}

void DisplayOptions::SetPauseOnFocusLoss(bool pause) {
    MusicManager::Sound(kButtonSound);
    Store().SetInt("PauseOnFocusLoss", pause ? 1 : 0);
    // Passed on directly, so the change holds without waiting for the next ApplyStored.
    engine::Input::SetPauseOnFocusLoss(pause);
}
