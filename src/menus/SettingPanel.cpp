/*
 * Keeps the settings controls and the preference store in step. InitData loads stored values into
 * the controls, with _loading raised so the listeners don't take them for the player's input;
 * later changes are stored as they happen. ApplyStoredView carries the view values to the input
 * and camera, which slider moves trigger only outside the start scene. Home asks through the popup
 * before loading the start scene, while ReturnToWorld restores the world and moves the beast to
 * the point for its level.
 */
#include "menus/SettingPanel.h"

#include "core/TimeManager.h"
#include "flow/GameManager.h"
#include "flow/LevelMgr.h"
#include "flow/MusicManager.h"
#include "flow/SceneCtrl.h"
#include "host/ADManager.h"
#include "menus/Popup.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Camera.h"
#include "platform/render/DisplaySettings.h"
#include "platform/render/FollowRig.h"
#include "platform/render/RenderSettings.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "player/CameraCtrl.h"
#include "player/PlayerCtrl.h"
#include "progression/PlayerTable.h"

namespace {
constexpr int kButtonSound = 12;
constexpr int kStartScene = 1;
constexpr float kInsertDelay = 0.8f;
constexpr int kSettingScreen = 6;

engine::PrefStore& Store() { return engine::Prefs(); }

void Flip(const char* key) {
    const int v = Store().GetInt(key, 0);
    // A missing key reads as 0, so the first flip stores 1. Values other than 0 and 1 are left as
    // they are.
    if (v == 0 || v == 1) Store().SetInt(key, 1 - v);
}

void Tip(const std::string& text) {
    if (GameManager::Instance) GameManager::Instance->ShowMissonTips(text);
}
}  // namespace

float SettingPanel::StoredSensitive() { return Store().GetFloat("Sensitive", kDefaultSensitive); }
// Distance and height are factors kept by CameraCtrl, whereas sensitivity and view are read
// straight from the store.
float SettingPanel::StoredDistance() { return CameraCtrl::DistanceFactor(); }
float SettingPanel::StoredHight() { return CameraCtrl::HightFactor(); }
float SettingPanel::StoredView() { return Store().GetFloat("View", kDefaultView); }

void SettingPanel::Awake() {
    RegisterOperation("MusicMuteUnmute", [this] { MusicMuteUnmute(); });
    RegisterOperation("SounduteUnmute", [this] { SounduteUnmute(); });
    RegisterOperation("Home", [this] { Home(); });
    RegisterOperation("Save", [this] { SaveSetting(); });
    RegisterOperation("ReturnToWorld", [this] { ReturnToWorld(); });
    InitData();
}

void SettingPanel::Start() {
    engine::Ref<engine::Object> self(this);
    if (MusicmuteButton) MusicmuteButton->onClick.AddListener(self, [this] { MusicMuteUnmute(); });
    if (SoundmuteButton) SoundmuteButton->onClick.AddListener(self, [this] { SounduteUnmute(); });
    if (HomeBtn) HomeBtn->onClick.AddListener(self, [this] { Home(); });
    if (SaveSettingBtn) SaveSettingBtn->onClick.AddListener(self, [this] { SaveSetting(); });
    if (TranslateBtn) TranslateBtn->onClick.AddListener(self, [this] { ReturnToWorld(); });
    if (CloseBtn) CloseBtn->onClick.AddListener(self, [] { MusicManager::Sound(kButtonSound); });
    if (Low)
        Low->onValueChanged.AddListener(self, [this](bool on) {
            // Only the toggle being switched on acts, so changing between Low and High stores one
            // value. The _loading test keeps InitData's own SetIsOn from being stored as a choice.
            if (!on || _loading) return;
            Store().SetInt("Quality", 0);
            ApplyQuality(0);
        });
    if (High)
        High->onValueChanged.AddListener(self, [this](bool on) {
            if (!on || _loading) return;
            Store().SetInt("Quality", 1);
            ApplyQuality(1);
        });
    // The four sliders share one handler, which stores the value of every slider present, not just
    // the one that moved.
    for (const auto& slider : {Sensitive, Distance, Hight, View})
        if (slider) slider->onValueChanged.AddListener(self, [this](float) { OnSliderMoved(); });
}

void SettingPanel::OnEnable() {
    InitData();
    if (ADManager::_instance) ADManager::_instance->showInsertDelay(kInsertDelay, kSettingScreen);
    transform().SetLocalScale(glm::vec3(0.1f));
    // Real time: the panel also opens from the pause menu, while game time stands still.
    engine::DOScale(transform(), 1.0f, 0.3f).SetUpdate(true);
}

void SettingPanel::InitData() {
    // Without this flag, a change event from the first SetValue would run OnSliderMoved and store
    // the positions of sliders not loaded yet over the saved values.
    _loading = true;
    const bool high = Store().GetInt("Quality", 0) != 0;
    if (high) {
        if (High) High->SetIsOn(true);
    } else if (Low) {
        Low->SetIsOn(true);
    }
    // Called directly because the toggle listeners return early while loading.
    ApplyQuality(high ? 1 : 0);
    if (Sensitive) Sensitive->SetValue(StoredSensitive());
    if (Distance) Distance->SetValue(StoredDistance());
    if (Hight) Hight->SetValue(StoredHight());
    if (View) View->SetValue(StoredView());
    ShowSwitches();
    _loading = false;
}

void SettingPanel::ResolutionRatio(int value) {
    if (value == 2) engine::DisplaySettings::SetResolution(2400, 1080, true);
    if (value == 1) engine::DisplaySettings::SetResolution(1600, 720, true);
}

void SettingPanel::ApplyQuality(int quality) {
    // The engine level runs opposite to the stored value: stored 1 (High) becomes level 0 and
    // stored 0 (Low) becomes level 1. Callers pass the stored form.
    engine::DisplaySettings::SetQualityLevel(quality != 0 ? 0 : 1);
}

void SettingPanel::ApplyStoredView() {
    engine::Input::SetLookSensitivity(StoredSensitive());
    engine::FollowRig* rig = CameraCtrl::Instance ? CameraCtrl::Instance->VirtualCamera.get() : nullptr;
    engine::Camera* camera = engine::Camera::main();
    // Without a rig from CameraCtrl, one on the main camera is used; with neither, only the look
    // sensitivity and the camera's far plane can be set.
    if (!rig && camera) rig = camera->GetComponent<engine::FollowRig>();
    if (rig) {
        rig->cameraDistance = CameraCtrl::FramedDistance();
        rig->shoulderHeight = CameraCtrl::FramedHight();
        rig->farClipPlane = StoredView();
    }
    // Set on the camera as well as the rig, so the view distance applies even without a rig.
    if (camera) camera->farClipPlane = StoredView();
}

// Reads the mute keys again at each fixed step, so a change made elsewhere reaches the volumes and
// icons. The mute buttons also refresh both themselves and don't wait for this.
void SettingPanel::FixedUpdate() {
    if (MusicManager::Instance) MusicManager::Instance->ApplyVolumes();
    ShowSwitches();
}

void SettingPanel::ShowSwitches() {
    auto show = [this](const engine::Ref<engine::Button>& button, const char* key) {
        if (!button) return;
        // The keys record muting, so 0 or a missing key shows the On sprite and any other value
        // shows Off.
        if (auto* image = button->GetComponent<engine::Image>())
            image->sprite = Store().GetInt(key, 0) != 0 ? Off : On;
    };
    show(MusicmuteButton, "MusicMute");
    show(SoundmuteButton, "SoundMute");
}

void SettingPanel::MusicMuteUnmute() {
    MusicManager::Sound(kButtonSound);
    Flip("MusicMute");
    if (MusicManager::Instance) MusicManager::Instance->ApplyVolumes();
    ShowSwitches();
}

void SettingPanel::SounduteUnmute() {
    // The click is requested before the flip, while the old mute state is still stored.
    MusicManager::Sound(kButtonSound);
    Flip("SoundMute");
    if (MusicManager::Instance) MusicManager::Instance->ApplyVolumes();
    ShowSwitches();
}

bool SettingPanel::InStartScene() const {
    // With no current engine this is false, so callers then behave as they do in the world.
    return engine::Engine::HasCurrent() && engine::Engine::Current().scenes().activeScene() == kStartScene;
}

void SettingPanel::OnSliderMoved() {
    if (_loading) return;
    if (Sensitive) Store().SetFloat("Sensitive", Sensitive->value());
    if (Distance) CameraCtrl::StoreDistanceFactor(Distance->value());
    if (Hight) CameraCtrl::StoreHightFactor(Hight->value());
    if (View) Store().SetFloat("View", View->value());
    // In the start scene the values are only stored; its camera and the look sensitivity stay as
    // they are.
    if (!InStartScene()) ApplyStoredView();
}

void SettingPanel::SaveSetting() {
    gameObject()->SetActive(false);
    MusicManager::Sound(kButtonSound);
    // Lowered so that OnSliderMoved doesn't return early. The sliders store on each move, so this
    // normally writes the same values once more.
    _loading = false;
    OnSliderMoved();
    if (InStartScene()) return;
    Tip("设置已保存!");
}

void SettingPanel::Home() {
    MusicManager::Sound(kButtonSound);
    if (!_Popup) return;
    // The callback captures nothing, so it doesn't depend on this panel still existing when the
    // player confirms. The last two arguments hide the video icon and show the close button, which
    // lets the player decline.
    _Popup->ShowPopup(
        "提示", "是否回到主界面",
        [] {
            // Asked from the pause menu, the game is paused: the start screen is not.
            engine::Time::SetPaused(false);
            LevelMgr::LoadNextLv(kStartScene);
        },
        false, true);
}

void SettingPanel::ReturnToWorld() {
    gameObject()->SetActive(false);
    MusicManager::Sound(kButtonSound);
    SceneCtrl* world = SceneCtrl::Instance;
    if (!world) return;
    // The big world back, the arenas hidden, the beast free to move and the portals its level opened
    // (those of bosses not yet defeated).
    world->InitScene(true);
    // Out of the arena: the world's sky events may come again.
    Store().SetInt("InBossRoom", 0);
    const int lv = PlayerTable::Instance().lv;
    engine::Transform* born = world->GetBornPoint(lv);
    engine::GameObject* beast = world->Player.get();
    // By now the world is restored and the boss room flag cleared; a missing point or beast only
    // skips the move.
    if (!born || !beast) return;
    // The parent, when there is one, is what gets moved, and the beast follows as its child.
    engine::Transform& mover =
        beast->transform().parent() ? *beast->transform().parent() : beast->transform();
    // The mover would slide the beast back along the way it came; it rests during the jump.
    if (world->characterController) world->characterController->SetEnabled(false);
    // Places the mover 0.1 above the point, so a point at height 2 gives 2.1.
    mover.SetPosition(born->position() + glm::vec3(0, 0.1f, 0));
    if (world->characterController) world->characterController->SetEnabled(true);
    // References are captured instead of raw pointers because these objects may be gone when the
    // call runs a second later; each is tested before use.
    engine::Ref<SceneCtrl> worldRef(world);
    engine::Ref<engine::GameObject> beastRef(beast);
    engine::Ref<engine::GameObject> bornRef(&born->gameObject());
    TimeManager::DelayCallBack(
        1.0f,
        [worldRef, beastRef, bornRef] {
            if (worldRef && !worldRef->skyboxMate.empty() && worldRef->skyboxMate[0])
                engine::RenderSettings::skybox = worldRef->skyboxMate[0];
            if (!beastRef || !bornRef) return;
            // Puts the beast back on its moved parent. Without a parent the local position is the
            // world position, and zeroing it would send the beast to the origin.
            if (beastRef->transform().parent()) beastRef->transform().SetLocalPosition(glm::vec3(0));
            beastRef->transform().SetRotation(bornRef->transform().rotation());
        },
        engine::Ref<engine::Object>(world));
}
