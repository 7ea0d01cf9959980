#pragma once
// SettingPanel: the settings of the start and the world scene: music and sound switches, the
// graphics quality, four sliders (look sensitivity, camera distance, camera height, view distance),
// save, the way home (after a confirmation) and the way out of a boss arena.
//
// Contract
// - Keys: "MusicMute", "SoundMute" (int, 1 = muted; other values than 0 and 1 mute and are left
//   alone by the switches), "Quality" (int, 0 low, 1 high; default low), "Sensitive" (float, 2),
//   the camera's distance and height factors (CameraCtrl keeps them: 1 frames the beast as its record
//   does), "View" (float, 80).
// - Quality 1 is the renderer's high level (0), quality 0 its low level (1); the desktop keeps its
//   resolution and frame cap as the player set them (DisplayOptions), so a preset never resizes the window.
// - InitData runs at the first enabling and at every enabling: it loads the stored values into the
//   controls and applies the quality. Each enabling also pops the panel in and arms an interstitial.
// - A slider that moves is stored and, in the world scene, applied at once to the camera and the
//   controls. Save stores all four and, outside the start scene, applies them and shows "设置已保存!".
// - Home asks in the popup and loads the start scene on confirmation. TranslateBtn leaves an arena
//   for the birth point of the beast's level in the big world.
// - All references are scene references set by the builder; absent ones are skipped.
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Picture.h"

namespace engine {
class Button;
class Slider;
class Toggle;
}  // namespace engine
class Popup;

class SettingPanel : public engine::Component {
  public:
    engine::PicturePtr On, Off;
    engine::Ref<engine::Button> MusicmuteButton, SoundmuteButton, CloseBtn, TranslateBtn, HomeBtn,
        SaveSettingBtn;
    engine::Ref<engine::Toggle> Low, High;
    engine::Ref<engine::Slider> Sensitive, Distance, Hight, View;
    engine::Ref<Popup> _Popup;

    static constexpr float kDefaultSensitive = 2.0f;
    static constexpr float kDefaultView = 80.0f;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;

    void InitData();
    // 2: 2400x1080, 1: 1600x720, both full screen; anything else does nothing.
    static void ResolutionRatio(int value);
    // Quality 0 low, 1 high, onto the renderer's levels.
    static void ApplyQuality(int quality);
    // The stored look sensitivity and camera values to the camera and the controls.
    static void ApplyStoredView();
    void MusicMuteUnmute();
    void SounduteUnmute();
    void Home();
    void SaveSetting();
    void ReturnToWorld();

    // The four sliders' stored values (defaults included); distance and height are factors.
    static float StoredSensitive();
    static float StoredDistance();
    static float StoredHight();
    static float StoredView();

  private:
    void ShowSwitches();
    void OnSliderMoved();
    bool InStartScene() const;
    bool _loading = false;  // InitData is setting the controls: their notices are not the player's
};
