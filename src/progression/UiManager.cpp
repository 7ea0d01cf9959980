/*
 * Start has two ways in: past the title straight to ShowBeastOrChoice, or through Init to the
 * title, where the start press makes the same three-way choice. HatchEgg uses the progress bar as
 * a timer whose end calls ShowPlayerModel and so RevealShine, which finally brings in the
 * start-game button. The record's isHaveRole steers this: while it is 0, ShowPlayerModel rolls a
 * new beast, so it may turn 1 only after that call. The egg index travels through the "EggId"
 * preference.
 */
#include "progression/UiManager.h"

#include <string>

#include "core/Messenger.h"
#include "core/TimeManager.h"
#include "flow/LevelMgr.h"
#include "flow/MusicManager.h"
#include "flow/OtherSetting.h"
#include "host/ADManager.h"
#include "menus/RotaryTablePanel.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/object/Prefabs.h"
#include "platform/prefs/PrefStore.h"
#include "platform/random/Random.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"
#include "progression/EggAnimation.h"
#include "progression/HatchEgg.h"
#include "progression/PlayerTable.h"

using engine::GameObject;
using engine::Prefs;

namespace {
void Analytics(const char* event) {
    if (ADManager::_instance) ADManager::_instance->onEvent(event);
}
void Show(const engine::Ref<GameObject>& go, bool show) {
    if (GameObject* g = go.get()) g->SetActive(show);
}
template <class T>
void ShowOwner(const engine::Ref<T>& c, bool show) {
    if (T* t = c.get()) t->gameObject()->SetActive(show);
}
void PauseBackgroundMusic() {
    if (MusicManager::Instance && engine::HasAudio())
        engine::Audio().Pause(MusicManager::Instance->audioSource[0]);
}
// The egg display hangs on the wheel panel, so it is reached through DrawPanel even when the wheel
// is not on show. Gives null without a manager or wheel panel, which callers check.
HatchEgg* EggDisplay() {
    if (UiManager::Instance && UiManager::Instance->DrawPanel)
        return UiManager::Instance->DrawPanel->hatchEgg.get();
    return nullptr;
}
}  // namespace

UiManager::~UiManager() {
    if (Instance == this) Instance = nullptr;
}

void UiManager::Awake() { Instance = this; }

void UiManager::OnDestroy() {
    Messenger::ClearAllDelegate();
    // Cleared only while it still points here, so another manager whose Awake has already run
    // keeps its place.
    if (Instance == this) Instance = nullptr;
}

void UiManager::Start() {
    if (HatchProgress) HatchProgress->fillAmount = 0;
    if (tips) tips->SetText("当前孵化进度:0%");
    if (Progress) Progress->fillAmount = 0;
    Analytics("enterGame");

    // The flag stays set until OnStartHatchClicked resets it, so coming back before hatching skips
    // the title again.
    if (Prefs().GetInt("GameOver", 0) == 1) {
        Show(StartPanel, false);
        PauseBackgroundMusic();
        MusicManager::Sound(0);
        ShowBeastOrChoice();
    } else {
        Init();
    }

    engine::Ref<engine::Object> self(this);
    if (SettingBtn)
        SettingBtn->onClick.AddListener(self, [] {
            if (ADManager::_instance) ADManager::_instance->showInsertDelay(0.8f, 4);
            MusicManager::Sound(12);
        });
    if (StartBtn) StartBtn->onClick.AddListener(self, [this] { OnStartClicked(); });
    if (StartHatchBtn) StartHatchBtn->onClick.AddListener(self, [this] { OnStartHatchClicked(); });
    if (StartGameBtn) StartGameBtn->onClick.AddListener(self, [this] { OnStartGameClicked(); });
}

void UiManager::Init() {
    Show(StartPanel, true);
    Show(SettingPanel, false);
    ShowOwner(DrawPanel, false);
    Show(SelectPanel, false);
    Show(LuckyGetPanel, false);
    Show(HatchPanel, false);
    Show(LoadingPanel, false);
}

// After a rebirth (title skipped) and after the start press: the beast, the egg choice or the wheel.
void UiManager::ShowBeastOrChoice() {
    PlayerTable& player = PlayerTable::Instance();
    // The beast is tested first, so a player who has one is offered no new egg. After that,
    // isFirstGame 1 leads to the egg choice and other values to the wheel.
    if (player.isHaveRole == 1) {
        ShowOwner(StartGameBtn, true);
        ShowPlayerModel(false);
        if (::HatchEgg* display = EggDisplay()) display->ShowOrNot(false);
    } else if (player.isFirstGame == 1) {
        Show(SelectPanel, true);
    } else {
        ShowOwner(DrawPanel, true);
    }
}

void UiManager::OnStartClicked() {
    Analytics("clickStart");
    // The first press only records itself; the ad call begins with the second.
    if (Prefs().GetInt("firstTimeEnterGame", 0) == 1) {
        if (ADManager::_instance) ADManager::_instance->showInsertDelay(0.8f, 1);
    } else {
        Prefs().SetInt("firstTimeEnterGame", 1);
        Prefs().Save();
    }
    PauseBackgroundMusic();
    MusicManager::Sound(0);
    PlayerTable& player = PlayerTable::Instance();
    // Same order of tests as ShowBeastOrChoice, with the hatch effect switched off and the wheel's
    // analytics event added.
    if (player.isHaveRole == 1) {
        if (::HatchEgg* display = EggDisplay()) Show(display->HatchEffect, false);
        ShowOwner(StartGameBtn, true);
        ShowPlayerModel(false);
        if (::HatchEgg* display = EggDisplay()) display->ShowOrNot(false);
    } else if (player.isFirstGame == 1) {
        Show(SelectPanel, true);
    } else {
        Analytics("enterSelectionInterface");
        ShowOwner(DrawPanel, true);
    }
}

void UiManager::OnStartHatchClicked() {
    Analytics("clickStartHatch");
    MusicManager::Sound(12);
    ShowOwner(StartGameBtn, false);
    Show(LuckyGetPanel, false);
    ShowOwner(DrawPanel, false);
    Show(SelectPanel, false);
    Show(HatchPanel, true);
    MusicManager::Music(5);
    HatchEgg();
    // Cleared when hatching starts, not when it ends, so after leaving mid-hatch Start goes to the
    // title.
    Prefs().SetInt("GameOver", 0);
    Prefs().Save();
}

void UiManager::OnStartGameClicked() {
    Analytics("ClickStartGame");
    MusicManager::Sound(11);
    Show(LoadingPanel, true);
    // The bar is a timed show and does not measure loading: LoadNextLv is called only once it is
    // full, after 1 to 2.5 s, or at once without a bar.
    const float seconds = engine::Random::Range(1.0f, 2.5f);
    engine::Image* bar = Progress.get();
    if (!bar) {
        LevelMgr::LoadNextLv(2);
        return;
    }
    engine::DOFillAmount(*bar, 1.0f, seconds).OnComplete([] { LevelMgr::LoadNextLv(2); });
}

void UiManager::HatchEgg() {
    PlayHatchSound(true);
    ::HatchEgg* display = EggDisplay();
    // A stored index outside the egg list skips the egg's own animation; the bar's timer does not
    // depend on it.
    const int eggId = Prefs().GetInt("EggId", 0);
    if (display && eggId >= 0 && eggId < static_cast<int>(display->Eggs.size())) {
        if (GameObject* egg = display->Eggs[eggId].get()) {
            EggAni = egg->GetComponentInChildren<EggAnimation>(true);
            if (EggAni) {
                // The same time as the bar's tween below, so animation and progress run for
                // equally long.
                EggAni->duration = OtherSetting::Instance().HatchTime;
                EggAni->Play();
            }
        }
    }
    if (display) Show(display->HatchEffect, true);

    engine::Image* bar = HatchProgress.get();
    if (!bar) return;
    engine::Ref<engine::Image> barRef(bar);
    engine::Ref<engine::Text> tipsRef = tips;
    // Linear easing keeps the percentage in step with time. The cast to int drops decimals, so a
    // fill of 0.379 reads 37 %.
    engine::DOFillAmount(*bar, 1.0f, OtherSetting::Instance().HatchTime)
        .SetEase(engine::Ease::Linear)
        .OnUpdate([barRef, tipsRef] {
            if (barRef && tipsRef)
                tipsRef->SetText(
                    "当前孵化进度:" + std::to_string(static_cast<int>(barRef->fillAmount * 100.0f)) + " %");
        })
        .OnComplete([this, barRef] {
            PlayHatchSound(false);
            MusicManager::Sound(9);
            barRef->fillAmount = 1;
            if (engine::Transform* parent = barRef->transform().parent())
                parent->gameObject().SetActive(false);
            if (::HatchEgg* d = EggDisplay()) {
                d->ShowOrNot(false);
                Show(d->HatchEffect, false);
            }
            ShowPlayerModel(true);
            // The bar is emptied a second later, when its parent is already hidden, so the player
            // does not see it drop from full.
            TimeManager::DelayCallBack(
                1.0f,
                [barRef] {
                    if (barRef) barRef->fillAmount = 0;
                },
                engine::Ref<engine::Object>(this));
            // Has to follow ShowPlayerModel: set earlier, it would make that call skip the roll
            // and show whatever beast the record already held.
            PlayerTable::Instance().isHaveRole = 1;
        });
}

void UiManager::PlayHatchSound(bool isPlay) {
    engine::AudioSource* source = audioSource.get();
    if (!source) return;
    const bool muted = Prefs().GetInt("SoundMute", 0) == 1;
    source->SetVolume(muted ? 0.0f : OtherSetting::Instance().SoundVolume);
    // While muted only the volume changes; the source is neither started nor stopped.
    if (muted) return;
    source->SetEnabled(isPlay);
    if (isPlay)
        source->Play();
    else
        source->Stop();
}

// The whole name must match, "(Clone)" included; an unlisted name gets (0, 0, -2).
glm::vec3 UiManager::ModelPosition(const std::string& n) {
    if (n == "巨鲲(Clone)") return {0, 4, 0};
    if (n == "爪蛙(Clone)") return {1.25f, 0, 1.34f};
    if (n == "猪刚鬣(Clone)") return {1.06f, 0, 0.67f};
    if (n == "白鵺(Clone)" || n == "寄居蟹(Clone)") return {0, 0, 0};
    if (n == "精卫(Clone)") return {0, -4, -2};
    return {0, 0, -2};
}

// Unlisted names get 4, among them 白鵺, which has its own position but no scale of its own.
float UiManager::ModelScale(const std::string& n) {
    if (n == "爪蛙(Clone)") return 20;
    if (n == "寄居蟹(Clone)") return 10;
    return 4;
}

void UiManager::ShowPlayerModel(bool IsPlayScaleAni) {
    PlayerTable& player = PlayerTable::Instance();
    if (player.isHaveRole == 0) {
        player.stateType = 0;
        // Must come before modelTemplate() is read below, so that the copy is made from the newly
        // rolled record.
        player.InitPlayerData(0, engine::Random::Range(0, static_cast<int>(player.Y_Pool.Monsters.size())));
    }
    GameObject* node = ModelNode.get();
    GameObject* model =
        engine::Prefabs::Instantiate(player.modelTemplate(), node ? &node->transform() : nullptr);
    if (!model) return;
    _model = model;
    const std::string& name = model->name();
    model->transform().SetLocalPosition(ModelPosition(name));
    const float g = ModelScale(name);
    if (IsPlayScaleAni) {
        RevealShine(*model);
        model->transform().SetLocalScale(glm::vec3(0));
        engine::DOScale(model->transform(), glm::vec3(g), 0.5f);
    } else if (name == "寄居蟹(Clone)") {
        // Even without the reveal this beast grows from its prefab's scale to 10, the value
        // ModelScale gives; the others are set to their size at once.
        engine::DOScale(model->transform(), glm::vec3(10), 0.5f);
    } else {
        model->transform().SetLocalScale(glm::vec3(g));
    }
}

// The reveal: a bright rim that fades from 5 to 0 over 2.5 s, then the model's own shader again and,
// 0.1 s later, the start-game button.
void UiManager::RevealShine(GameObject& model) {
    struct Shone {
        std::shared_ptr<engine::Material> material;
        std::string shader;
    };
    // Shared by the fade and the completion callback, which both still need the list after this
    // function has returned.
    auto shone = std::make_shared<std::vector<Shone>>();
    if (auto* renderer = model.GetComponentInChildren<engine::ModelRenderer>(true)) {
        renderer->model().InstantiateMaterials();
        for (auto& m : renderer->model().materials)
            if (m) shone->push_back({m, m->shader()});
    } else if (auto* mesh = model.GetComponentInChildren<engine::MeshRenderer>(true)) {
        mesh->material();
        shone->push_back({mesh->sharedMaterial(), mesh->sharedMaterial()->shader()});
    }
    for (auto& s : *shone) {
        // The shader's name was saved above, before this swap, so that the completion can put it
        // back.
        s.material->SetShader("Custom/InnerGloss");
        s.material->SetFloat("_FresnelBright", 5);
    }
    engine::Ref<engine::Button> startGame = StartGameBtn;
    engine::Ref<engine::Object> self(this);
    // Runs even when no renderer was found and the list is empty, because its end is what shows
    // the start-game button after a hatch: 2.5 s + 0.1 s = 2.6 s from here.
    engine::DOValue(
        5, 0, 2.5f,
        [shone](float f) {
            for (auto& s : *shone) s.material->SetFloat("_FresnelBright", f);
        },
        engine::Ref<engine::Object>(&model))
        .OnComplete([shone, startGame, self] {
            for (auto& s : *shone) s.material->SetShader(s.shader);
            TimeManager::DelayCallBack(
                0.1f,
                [startGame] {
                    if (startGame) startGame->gameObject()->SetActive(true);
                },
                self);
        });
}

void UiManager::ShowLuckyGet(int eggIndex) {
    GameObject* panel = LuckyGetPanel.get();
    if (!panel) return;
    // Shrunk before it becomes active, so the panel cannot flash at full size.
    panel->transform().SetLocalScale(glm::vec3(0));
    panel->SetActive(true);
    engine::DOScale(panel->transform(), glm::vec3(1), 0.5f);
    // An index without a picture keeps the image already there; the panel opens all the same.
    if (LuckyGetEggImg && eggIndex >= 0 && eggIndex < static_cast<int>(EggSprites.size()))
        LuckyGetEggImg->sprite = EggSprites[eggIndex];
}
