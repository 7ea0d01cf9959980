/*
 * Keeps engine time, music ducking and the panels in step with one flag, _paused. Pause and Resume
 * flip that flag, and the resume button, the named operations and the Escape opener lead to them.
 * Opening a sub-panel hides the pause panel; Update brings it back by polling, so the sub-panels
 * need no link to this menu.
 */
#include "menus/PauseMenu.h"

#include "flow/MusicManager.h"
#include "host/ADManager.h"
#include "menus/Language.h"
#include "menus/SettingPanel.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/EscapeCloser.h"
#include "platform/ui/Text.h"

namespace {
constexpr int kButtonSound = 12;
}

void PauseMenu::Awake() {
    Instance = this;
    RegisterOperation("Pause", [this] { Pause(); });
    RegisterOperation("Resume", [this] { Resume(); });
}

void PauseMenu::Start() {
    engine::Ref<engine::Object> self(this);
    engine::EscapeCloser::SetMenuOpener(self, [this] { Pause(); });
    auto on = [&](const engine::Ref<engine::Button>& button, void (PauseMenu::*action)()) {
        if (button) button->onClick.AddListener(self, [this, action] { (this->*action)(); });
    };
    on(ResumeBtn, &PauseMenu::Resume);
    on(SettingsBtn, &PauseMenu::OpenSettings);
    on(ControlsBtn, &PauseMenu::OpenControls);
    on(HomeBtn, &PauseMenu::Home);
    on(LanguageBtn, &PauseMenu::SwitchLanguage);
    on(QuitBtn, &PauseMenu::Quit);
}

void PauseMenu::Update() {
    if (!_paused && engine::Input::ShouldPause()) Pause();
    // Compared every frame but written only when it differs, so a language changed elsewhere also
    // reaches this label.
    if (LanguageBtn)
        if (engine::Transform* value = LanguageBtn->transform().Find("Value"))
            if (auto* text = value->gameObject().GetComponent<engine::Text>();
                text && text->text() != Language::NameOf(Language::current()))
                text->SetText(Language::NameOf(Language::current()));
    // Back from the settings or the controls: the pause panel again.
    if (_paused && PausePanel && !PausePanel->activeSelf() && !SubPanelOpen()) PausePanel->SetActive(true);
}

void PauseMenu::OnDestroy() {
    // Paused time and ducked music outlive this component, so both are released here; otherwise
    // they would carry on after the menu is gone.
    if (_paused) {
        engine::Time::SetPaused(false);
        MusicManager::SetMusicDucked(false);
    }
    // Only the registered menu clears the pointer, so an older one destroyed late leaves its
    // successor in place.
    if (Instance == this) Instance = nullptr;
}

bool PauseMenu::SubPanelOpen() const {
    if (Settings && Settings->gameObject()->activeSelf()) return true;
    return ControlsPanel && ControlsPanel->activeSelf();
}

void PauseMenu::Pause() {
    if (_paused) return;
    _paused = true;
    engine::Time::SetPaused(true);
    MusicManager::SetMusicDucked(true);
    MusicManager::Sound(kButtonSound);
    if (PausePanel) PausePanel->SetActive(true);
}

void PauseMenu::Resume() {
    if (!_paused) return;
    _paused = false;
    MusicManager::Sound(kButtonSound);
    if (PausePanel) PausePanel->SetActive(false);
    // The sub-panels are hidden too, because Resume can also arrive as a named operation while one
    // of them is open.
    if (Settings) Settings->gameObject()->SetActive(false);
    if (ControlsPanel) ControlsPanel->SetActive(false);
    engine::Time::SetPaused(false);
    MusicManager::SetMusicDucked(false);
}

void PauseMenu::OpenSettings() {
    MusicManager::Sound(kButtonSound);
    // Checked before the pause panel is hidden, so a missing settings panel leaves the player with
    // a menu on screen.
    if (!Settings) return;
    if (PausePanel) PausePanel->SetActive(false);
    Settings->gameObject()->SetActive(true);
}

void PauseMenu::OpenControls() {
    MusicManager::Sound(kButtonSound);
    if (!ControlsPanel) return;
    if (PausePanel) PausePanel->SetActive(false);
    ControlsPanel->SetActive(true);
}

void PauseMenu::SwitchLanguage() {
    MusicManager::Sound(kButtonSound);
    Language::Set(Language::current() == Language::Choice::English ? Language::Choice::Chinese
                                                                   : Language::Choice::English);
}

void PauseMenu::Home() {
    // The game stays paused while the confirmation is up; the popup's confirm action restarts
    // time, and OnDestroy releases the music.
    if (Settings) Settings->Home();
}

void PauseMenu::Quit() {
    MusicManager::Sound(kButtonSound);
    // Leaving goes through the host, as every way out of the game does.
    if (ADManager::_instance)
        ADManager::_instance->exitGame();
    else if (engine::Engine::HasCurrent())
        engine::Engine::Current().Quit(0);
}
