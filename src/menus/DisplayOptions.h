#pragma once
// DisplayOptions: the desktop's own part of the settings panel: window or full screen, the
// resolution, the frame-rate cap and whether the game pauses while its window is in the background.
//
// Contract
// - Keys: "WindowMode" (int, 0 window, 1 full screen; absent: as the game was started),
//   "Resolution" (string "WxH" of kResolutions, default "1280x720"), "FrameCap" (int, 30, 60 or 0 for
//   no cap; default 60), "PauseOnFocusLoss" (int, default 1), and the language (Language).
// - A change is stored and applied at once. ApplyStored() applies what is stored (the scene builders
//   call it, so the choices hold from the first frame of the next run); the window mode only once a
//   run, so F11 keeps working between scenes.
// - Without a window (headless) the values still reach DisplaySettings and Input.
#include <array>
#include <string>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"

namespace engine {
class Button;
class Text;
class Toggle;
}  // namespace engine

class DisplayOptions : public engine::Component {
  public:
    struct Resolution {
        int width, height;
    };
    static constexpr std::array<Resolution, 5> kResolutions{
        {{1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}, {3840, 2160}}};
    static constexpr int kDefaultFrameCap = 60;

    engine::Ref<engine::Toggle> Windowed, FullScreen;
    engine::Ref<engine::Button> ResolutionPrev, ResolutionNext;
    engine::Ref<engine::Text> ResolutionText;
    engine::Ref<engine::Toggle> Cap30, Cap60, CapNone;
    engine::Ref<engine::Toggle> PauseOnFocus;
    engine::Ref<engine::Toggle> LanguageZh, LanguageEn;

    void Start() override;
    void OnEnable() override;

    // Loads the stored values into the controls.
    void Refresh();
    void SetFullscreen(bool fullscreen);
    // Steps through kResolutions (wrapping).
    void StepResolution(int step);
    void SetFrameCap(int fps);
    void SetPauseOnFocusLoss(bool pause);

    static void ApplyStored();
    // The stored frame-rate cap alone (the boot's fade keeps to it, leaving the cores to the start-up).
    static void ApplyStoredFrameCap();
    // On a software rasteriser with no quality chosen yet: stores the low preset and says so in a
    // toast, once (the player's own choice is kept from then on).
    static void PickLowQualityForSoftwareGl();
    // Index of the stored resolution in kResolutions.
    static int StoredResolution();
    static std::string ResolutionName(int index);

  private:
    static void ApplyResolution();
    bool _loading = false;
};
