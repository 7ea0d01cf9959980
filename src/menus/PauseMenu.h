#pragma once
// PauseMenu: the world's pause. Esc or the pad's Start with no panel open (or the window losing
// focus, when "PauseOnFocusLoss" is on) pauses the game and shows the pause panel: resume, settings,
// controls, language, back to the start screen (through the settings' home confirmation) and quit.
//
// Contract
// - Paused: engine time is paused (game time, physics, game-time calls and tweens stand still; real
//   time runs on, with the host bridge's timers), the music is ducked, and the pause panel or one of
//   the panels it opened is on screen. Resume (its button, Esc or B on the pause panel) undoes all
//   three. Pausing twice is one pause.
// - Settings and Controls hide the pause panel while they are open; it comes back when they close.
// - The component sits on an object that stays active; `PausePanel` is the panel shown while paused.
//   Leaving the scene (home, a quit) ends the pause.
// - The focus pause waits for the player: the game stays paused when the focus comes back.
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"

namespace engine {
class Button;
}
class SettingPanel;

class PauseMenu : public engine::Component {
  public:
    static inline PauseMenu* Instance = nullptr;

    engine::Ref<engine::GameObject> PausePanel;
    engine::Ref<engine::Button> ResumeBtn, SettingsBtn, ControlsBtn, LanguageBtn, HomeBtn, QuitBtn;
    engine::Ref<SettingPanel> Settings;
    engine::Ref<engine::GameObject> ControlsPanel;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Pause();
    void Resume();
    bool paused() const { return _paused; }

    void OpenSettings();
    void OpenControls();
    void Home();
    void Quit();
    // Chinese <-> English (Language), shown on LanguageBtn's "Value" label.
    void SwitchLanguage();

  private:
    bool SubPanelOpen() const;
    bool _paused = false;
};
