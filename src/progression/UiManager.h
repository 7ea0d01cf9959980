#pragma once
// UiManager: runs the start scene. Title, then on the very first play the lucky wheel (DrawPanel),
// after a rebirth the egg choice (SelectPanel); both end on the egg-won panel, whose hatch button
// hatches the egg over OtherSetting::HatchTime seconds into a random beast of the lowest rank, shown
// rising on the pedestal (ModelNode). The start-game button loads the world behind the loading bar.
// Later visits just show the existing beast and offer the start-game button.
//
// Contract
// - Instance is this manager from its creation until it is destroyed (with the start scene).
// - All fields are scene references set by the scene builder before the first frame; absent ones
//   are skipped.
// - Keys: reads "GameOver", "isHaveRole", "isFirstGame", "firstTimeEnterGame", "EggId", "SoundMute";
//   writes "firstTimeEnterGame" (first start press), "GameOver" 0 (hatching starts), "isHaveRole" 1
//   (hatching ends), and the player record through PlayerTable::InitPlayerData.
// - Teardown empties the event bus (the next scene subscribes again).
#include <memory>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Picture.h"

namespace engine {
class AudioSource;
class Button;
class Image;
class Text;
}  // namespace engine
class RotaryTablePanel;
class EggAnimation;

class UiManager : public engine::Component {
  public:
    static inline UiManager* Instance = nullptr;

    engine::Ref<engine::GameObject> SettingPanel;
    engine::Ref<engine::Button> SettingBtn;
    engine::Ref<engine::GameObject> StartPanel;
    engine::Ref<engine::Button> StartBtn;
    engine::Ref<RotaryTablePanel> DrawPanel;
    engine::Ref<engine::GameObject> SelectPanel;
    engine::Ref<engine::GameObject> LuckyGetPanel;
    engine::Ref<engine::Image> LuckyGetEggImg;
    std::vector<engine::PicturePtr> EggSprites;  // one per egg index
    engine::Ref<engine::Button> StartHatchBtn;
    engine::Ref<engine::GameObject> HatchPanel;
    engine::Ref<engine::Text> tips;
    engine::Ref<engine::Image> HatchProgress;
    engine::Ref<engine::Button> StartGameBtn;
    engine::Ref<engine::GameObject> ModelNode;
    engine::Ref<engine::GameObject> LoadingPanel;
    engine::Ref<engine::Image> Progress;
    // The animation of the egg being hatched (found on the hatched egg's display).
    engine::Ref<EggAnimation> EggAni;
    engine::Ref<engine::AudioSource> audioSource;

    ~UiManager() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Init();
    void ShowPlayerModel(bool IsPlayScaleAni);
    void HatchEgg();
    void PlayHatchSound(bool isPlay);

    // Sets the egg-won panel to scale 0, shows it and pops it to scale 1 over 0.5 s, with the
    // picture of egg `eggIndex` (the lucky wheel and the egg choice end here).
    void ShowLuckyGet(int eggIndex);

    // The beast copy made by the last ShowPlayerModel, or null.
    engine::GameObject* playerModel() const { return _model.get(); }

    // Local position and display scale of a beast copy on the pedestal, by its name ("爪蛙(Clone)").
    static glm::vec3 ModelPosition(const std::string& cloneName);
    static float ModelScale(const std::string& cloneName);

  private:
    void OnStartClicked();
    void OnStartHatchClicked();
    void OnStartGameClicked();
    void ShowBeastOrChoice();
    void RevealShine(engine::GameObject& model);

    engine::Ref<engine::GameObject> _model;
};
