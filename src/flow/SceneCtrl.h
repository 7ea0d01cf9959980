#pragma once
// SceneCtrl: the world scene's controller. The world scene holds the big open world and, hidden in
// the same scene, the five boss arenas. SceneCtrl knows these areas, their portals and arrival points,
// the birth point of each region, the turning sky and the sun, and turns level numbers into world
// events: region tips, the dragon that announces a boss, the falling egg, the opening of boss portals.
//
// Contract
// - Instance: this controller from its creation until its object is destroyed; null outside the world.
// - Fields are scene references set by the world's builder; absent ones are skipped quietly.
// - Arena numbers (SceneId): 0 desert (scorpion), 1 forest (ape), 2 volcano (dragon), 3 sea (whale),
//   4 fox mountain (fox). Portal i is shown at world start and by InitScene when the level reaches
//   kPortalLevel[i] and the boss's defeated key is 0; ShowBossChallgePanel shows it regardless.
// - Keys: reads "lv", the five defeated keys, "InBossRoom" and the region keys (a region's PointName,
//   1 once entered); writes "InBossRoom" = 1 when an arena is entered.
// - Subscribes to "EnterBossScene" (int SceneId) when created and "BossComing" when first running;
//   publishes "BossComingEvent", "EggComingEvent", "BossChallenge".
// - The sky: `v` (degrees) turns by Speed per physics step second and wraps to exactly 0 at 360.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/tween/Tween.h"

namespace engine {
class Collider;
class Light;
class Material;
class Transform;
}  // namespace engine
class BornPoint;

class SceneCtrl : public engine::Component {
  public:
    static inline SceneCtrl* Instance = nullptr;
    static constexpr int kArenaCount = 5;
    // The level from which each arena's portal shows at world start.
    static constexpr std::array<int, kArenaCount> kPortalLevel{10, 20, 30, 40, 50};
    static constexpr std::array<const char*, kArenaCount> kBossKeys{"ScoIsDead", "ApeIsDead", "DarIsDead",
                                                                    "KunIsDead", "FoxIsDead"};
    static constexpr std::array<const char*, kArenaCount> kBossNames{"魔鏖巨蝎", "齐天巨猿", "炼狱魔龙",
                                                                     "噬月巨鲲", "涂山九尾"};

    engine::Ref<engine::GameObject> BigScene;
    engine::Ref<engine::GameObject> DesertScene, ForestScene, VolcanoScene, SeaScene, FoxScene;
    engine::Ref<engine::GameObject> Player;
    engine::Ref<engine::GameObject> SunNode;
    engine::Ref<engine::Collider> characterController;
    engine::Ref<engine::GameObject> DesertSceneDoor, ForestSceneDoor, VolcanoSceneDoor, SeaSceneDoor,
        FoxSceneDoor;
    engine::Ref<engine::GameObject> DesertStartPos, ForestStartPos, VolcanoStartPos, SeaStartPos, FoxStartPos;
    // [0] the normal sky (also the scorpion, ape and dragon arenas'), [1] the whale arena's, [2] the fox's.
    std::vector<std::shared_ptr<engine::Material>> skyboxMate;
    engine::Ref<engine::Light> dirLight;
    float v = 176;
    float Speed = 0.5f;
    engine::Ref<BornPoint> XLY, JXHA, ZHD, HKPY, FYP, SSY, PYG, WLY;

    ~SceneCtrl() override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // The world's reaction to the beast reaching level `lv`: land tip, boss coming, egg coming,
    // boss challenge, the hunter, in this order.
    void LvEvent(int lv);
    // The birth point of the region whose band holds `lv` (levels below 1 and above 40: WLY).
    engine::Transform* GetBornPoint(int lv) const;
    BornPoint* GetBornPointOf(int lv) const;
    // Loading panel; the big world shown only when IsBack; arenas hidden; the beast may move; portals.
    void InitScene(bool IsBack);

    void ShowLandTip(int lv);
    // Levels 6, 14, 24, ... 94 outside the arenas: the dragon's fly-over announces a boss.
    void ShowBossComing(int lv);
    // Levels 16, 26, ... 96 outside the arenas: the dragon drops an egg.
    void ShowEggComing(int lv);
    // Levels 11, 21, 31, 41, 51: the portal of boss 0 to 4 opens; the challenge menu 6 s later.
    void ShowBossChallgePanel(int lv);
    // Levels 14, 24, ... 94: "ChaseAiComingEvent", which turns the first monster of the beast's
    // region into the hunter.
    void ShowChaseAiComing(int lv);

    // The arena, portal and arrival point of an arena number (null outside 0 to 4).
    engine::GameObject* Arena(int sceneId) const;
    engine::GameObject* Door(int sceneId) const;
    engine::GameObject* StartPos(int sceneId) const;
    // The region birth points in band order: XLY, JXHA, ZHD, HKPY, FYP, SSY, PYG, WLY.
    std::array<BornPoint*, 8> BornPoints() const;

    // The follow camera's far clipping distance (the arenas' and the sky events' views).
    void SetFarClip(float metres);

    // The sky's current exposure and the material it reads from (the one RenderSettings shows).
    float SkyExposure() const;

  private:
    void ShowPortals();
    void EnterBossScene(int sceneId);
    void BossComing();
    void SetSkyExposure(float exposure);
    void SetSkyRotation(float degrees);
    void SetLightColor(glm::vec4 color);
    void PlaySound(int index);
    void PlayMusic(int index);

    engine::Tween _exposureTween, _lightTween;
};
