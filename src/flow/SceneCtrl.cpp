/*
 * Turns level numbers and messages into changes of the world: portals, region tips, boss arenas
 * and the storm sky. Awake publishes Instance and listens for arena entry, Start sets the calm sky
 * and listens for the dragon, and FixedUpdate keeps the sky turning. LvEvent passes a level on to
 * the Show methods, which broadcast events and show tips. Arena numbers index several parallel
 * lists. The storm runs on delayed callbacks and tweens that share Speed, the light and the
 * current sky material.
 */
#include "flow/SceneCtrl.h"

#include <charconv>

#include "core/Messenger.h"
#include "core/TimeManager.h"
#include "creatures/BornPoint.h"
#include "flow/GameManager.h"
#include "flow/MusicManager.h"
#include "host/ADManager.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Camera.h"
#include "platform/render/FollowRig.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/time/Time.h"
#include "player/PlayerCtrl.h"
#include "progression/PlayerTable.h"

namespace {
// The dragon comes at 6 and then at every level ending in 4 up to 94; the egg at every level ending
// in 6 from 16 to 96.
bool IsBossComingLevel(int lv) { return lv == 6 || (lv >= 14 && lv <= 94 && lv % 10 == 4); }
bool IsEggComingLevel(int lv) { return lv >= 16 && lv <= 96 && lv % 10 == 6; }
bool InBossRoom() { return engine::Prefs().GetInt("InBossRoom", 0) != 0; }

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kStormGrey{0.25f, 0.25f, 0.25f, 1};
constexpr float kSkyFadeSeconds = 3.0f;
constexpr float kStormSeconds = 23.0f;
constexpr int kSkySound = 18;
constexpr int kWorldMusic = 1;
constexpr int kBossMusic = 3;
constexpr const char* kArenaAnalytics[] = {"enterFirstBossRoom", "enterSecondBossRoom", "enterThirdBossRoom",
                                           "enterFourthBossRoom"};
// Sky material per arena: the normal sky over desert, forest and volcano, the sea's and the fox's.
constexpr int kArenaSky[] = {0, 0, 0, 1, 2};

void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

// Region tips by level: the region whose tip band holds the level, and its name.
struct LandTip {
    int from, to;  // inclusive
    int region;    // index in band order (XLY = 0 ... WLY = 7)
    const char* name;
};
constexpr LandTip kLandTips[] = {
    {11, 15, 1, "苣薢海岸"}, {16, 20, 2, "征皇岛"}, {21, 25, 3, "壶口平原"},
    {26, 30, 4, "枫叶坡"},   {31, 40, 6, "泙源港"}, {41, 1 << 30, 7, "卧龙崖"},
};
}  // namespace

SceneCtrl::~SceneCtrl() {
    // Only the current holder clears the pointer, so a controller destroyed late cannot wipe out a
    // newer one's Instance.
    if (Instance == this) Instance = nullptr;
}

void SceneCtrl::Awake() {
    Instance = this;
    // The lambda tests this handle before it uses the captured pointer, so a broadcast after the
    // controller's destruction does nothing.
    const engine::Ref<engine::Object> self(this);
    Messenger::AddListener<int>("EnterBossScene", [this, self](int sceneId) {
        if (self) EnterBossScene(sceneId);
    });
    // `call SceneCtrl LvEvent 12` from the console: the world's reaction to reaching a level.
    RegisterOperation("LvEvent", [this](const std::string& arg) {
        int lv = 0;
        const auto [end, error] = std::from_chars(arg.data(), arg.data() + arg.size(), lv);
        // The whole argument must be a number: 12 runs the events, while 12a or an empty argument
        // is ignored.
        if (error == std::errc() && end == arg.data() + arg.size()) LvEvent(lv);
    });
}

void SceneCtrl::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SceneCtrl::Start() {
    SetSkyExposure(1);
    SetLightColor(kWhite);
    SetSkyRotation(v);
    for (int i = 0; i < kArenaCount; ++i) SetActive(Arena(i), false);
    ShowPortals();
    const engine::Ref<engine::Object> self(this);
    Messenger::AddListener<>("BossComing", [this, self] {
        if (self) BossComing();
    });
}

void SceneCtrl::FixedUpdate() {
    // At the default Speed of 0.5 a full turn takes 720 s; at the storm's 1.5 it takes 240 s.
    v += engine::Time::fixedDeltaTime() * Speed;
    if (v >= 360) v = 0;
    SetSkyRotation(v);
}

// --- areas ---

engine::GameObject* SceneCtrl::Arena(int sceneId) const {
    // Position in this list is the arena number. Door, StartPos, kPortalLevel, kBossKeys,
    // kBossNames and kArenaSky use the same order, so a new arena has to be added to all of them
    // along with kArenaCount.
    const engine::Ref<engine::GameObject>* arenas[] = {&DesertScene, &ForestScene, &VolcanoScene, &SeaScene,
                                                       &FoxScene};
    return sceneId >= 0 && sceneId < kArenaCount ? arenas[sceneId]->get() : nullptr;
}

engine::GameObject* SceneCtrl::Door(int sceneId) const {
    const engine::Ref<engine::GameObject>* doors[] = {&DesertSceneDoor, &ForestSceneDoor, &VolcanoSceneDoor,
                                                      &SeaSceneDoor, &FoxSceneDoor};
    return sceneId >= 0 && sceneId < kArenaCount ? doors[sceneId]->get() : nullptr;
}

engine::GameObject* SceneCtrl::StartPos(int sceneId) const {
    const engine::Ref<engine::GameObject>* points[] = {&DesertStartPos, &ForestStartPos, &VolcanoStartPos,
                                                       &SeaStartPos, &FoxStartPos};
    return sceneId >= 0 && sceneId < kArenaCount ? points[sceneId]->get() : nullptr;
}

std::array<BornPoint*, 8> SceneCtrl::BornPoints() const {
    return {XLY.get(), JXHA.get(), ZHD.get(), HKPY.get(), FYP.get(), SSY.get(), PYG.get(), WLY.get()};
}

void SceneCtrl::ShowPortals() {
    // Doors are only switched on here, so a portal above the player's level has to be inactive in
    // the scene already. At level 20, for example, doors 0 and 1 appear unless their bosses are
    // defeated.
    const int lv = PlayerTable::Instance().lv;
    for (int i = 0; i < kArenaCount; ++i)
        if (lv >= kPortalLevel[i] && engine::Prefs().GetInt(kBossKeys[i], 0) == 0) SetActive(Door(i), true);
}

BornPoint* SceneCtrl::GetBornPointOf(int lv) const {
    const auto points = BornPoints();
    if (lv < 1 || lv > 40) return points[7];
    if (lv <= 10) return points[0];
    // Integer division picks the band: level 15 gives 1 + 4 / 5 = 1, level 16 gives 1 + 5 / 5 = 2,
    // level 30 gives 1 + 19 / 5 = 4.
    if (lv <= 30) return points[1 + (lv - 11) / 5];  // JXHA, ZHD, HKPY, FYP: five levels each
    return points[lv <= 35 ? 5 : 6];
}

engine::Transform* SceneCtrl::GetBornPoint(int lv) const {
    BornPoint* point = GetBornPointOf(lv);
    return point ? &point->transform() : nullptr;
}

void SceneCtrl::InitScene(bool IsBack) {
    if (GameManager::Instance) GameManager::Instance->ShowLoadingPanel();
    SetActive(BigScene.get(), IsBack);
    // EnterBossScene shows its one arena after calling this method; the other way round, this loop
    // would hide it again.
    for (int i = 0; i < kArenaCount; ++i) SetActive(Arena(i), false);
    PlayerCtrl::canMove = true;
    ShowPortals();
}

// --- level events ---

void SceneCtrl::LvEvent(int lv) {
    // One level can set off several events: 14 may give a land tip, the dragon and the hunter, 16
    // a land tip and the egg, 21 a land tip and the portal of arena 1.
    ShowLandTip(lv);
    ShowBossComing(lv);
    ShowEggComing(lv);
    ShowBossChallgePanel(lv);
    ShowChaseAiComing(lv);
}

void SceneCtrl::ShowChaseAiComing(int lv) {
    // These are the boss levels without 6. There is no InBossRoom test, so the event is also
    // broadcast while the player is in an arena.
    if (lv >= 14 && lv <= 94 && lv % 10 == 4) Messenger::Broadcast<>("ChaseAiComingEvent");
}

void SceneCtrl::ShowLandTip(int lv) {
    for (const LandTip& t : kLandTips) {
        if (lv < t.from || lv > t.to) continue;
        BornPoint* point = BornPoints()[t.region];
        // A non-zero key means the region was entered before, so no tip is due. The return ends
        // the search, since the bands do not overlap and no later one can hold this level.
        if (!point || engine::Prefs().GetInt(point->PointName, 0) != 0) return;
        if (point->HudTip) point->HudTip->SetActive(true);
        if (GameManager::Instance)
            GameManager::Instance->ShowMissonTips(std::string("<color=#ffff00>") + t.name +
                                                  "</color>的怪物已刷新,击败将获得更多经验!");
        return;
    }
}

void SceneCtrl::ShowBossComing(int lv) {
    if (!IsBossComingLevel(lv) || InBossRoom()) return;
    Messenger::Broadcast<>("BossComingEvent");
    if (ADManager::_instance) ADManager::_instance->onEvent("firstGragonAttack");
}

void SceneCtrl::ShowEggComing(int lv) {
    if (!IsEggComingLevel(lv) || InBossRoom()) return;
    Messenger::Broadcast<>("EggComingEvent");
    if (ADManager::_instance) ADManager::_instance->onEvent("eggEventTrigger");
}

void SceneCtrl::ShowBossChallgePanel(int lv) {
    if (lv != 11 && lv != 21 && lv != 31 && lv != 41 && lv != 51) return;
    // Level 11 gives 11 / 10 - 1 = 0 and level 51 gives 4, so the result stays within the five
    // arenas.
    const int sceneId = lv / 10 - 1;
    SetActive(Door(sceneId), true);
    if (GameManager::Instance)
        GameManager::Instance->ShowMissonTips(std::string("<color=#ffff00>") + kBossNames[sceneId] +
                                              "</color>已出现,请前往传送门挑战!");
    Messenger::Broadcast<>("BossChallenge");
    const engine::Ref<engine::Object> self(this);
    TimeManager::DelayCallBack(
        6.0f,
        [sceneId] {
            // Looked up again when the 6 s are over, because the manager or its panel may have
            // gone in the meantime.
            GameManager* manager = GameManager::Instance;
            if (!manager || !manager->BossFightPanel) return;
            const std::string arg = std::to_string(sceneId);
            manager->BossFightPanel->SendMessage("ShowBossChallengePanel", arg);
        },
        self);
}

// --- arenas ---

void SceneCtrl::EnterBossScene(int sceneId) {
    engine::Prefs().SetInt("InBossRoom", 1);
    InitScene(false);
    // The collider is off while the player is moved, so it takes no part in the jump to the
    // arrival point.
    if (characterController) characterController->SetEnabled(false);
    if (sceneId >= 0 && sceneId < kArenaCount) {
        SetActive(Arena(sceneId), true);
        if (engine::GameObject* start = StartPos(sceneId)) {
            if (Player) {
                Player->transform().SetPosition(start->transform().position());
                Player->transform().SetRotation(start->transform().rotation());
            }
            if (SunNode) {
                SunNode->transform().SetLocalPosition(glm::vec3(0));
                SunNode->transform().SetLocalRotation(start->transform().localRotation());
            }
        }
        const int sky = kArenaSky[sceneId];
        if (sky < int(skyboxMate.size()) && skyboxMate[sky]) {
            engine::RenderSettings::skybox = skyboxMate[sky];
            // The angle is stored in the material, so the newly shown sky would keep its own old
            // angle until the next physics step without this call.
            SetSkyRotation(v);
        }
        if (sceneId == 4) SetFarClip(200);
        if (characterController) characterController->SetEnabled(true);
        if (sceneId < 4 && ADManager::_instance) ADManager::_instance->onEvent(kArenaAnalytics[sceneId]);
    }
    const engine::Ref<engine::Object> self(this);
    TimeManager::DelayCallBack(
        3.0f, [this] { PlayMusic(kBossMusic); }, self);
}

// --- the boss-arrival sky ---

void SceneCtrl::BossComing() {
    // Timeline from the message: at 0.5 s the sky speeds up and starts to darken, at 3.5 s it is
    // darkest and the sound plays again, at 23.5 s it begins to clear, and at 26.5 s it is back to
    // normal.
    const engine::Ref<engine::Object> self(this);
    TimeManager::DelayCallBack(
        0.5f,
        [this, self] {
            Speed += 1;
            PlaySound(kSkySound);
            // A fade still running would keep writing the exposure against the new one, so it is
            // stopped first.
            _exposureTween.Kill();
            _exposureTween = engine::DOValue(
                                 1, 0.3f, kSkyFadeSeconds, [this](float e) { SetSkyExposure(e); }, self)
                                 .OnComplete([this] {
                                     PlaySound(kSkySound);
                                     SetSkyExposure(0.3f);
                                 });
            _lightTween.Kill();
            // Starting at the light's present colour avoids a jump when an earlier fade was cut
            // short.
            const glm::vec4 from = dirLight ? dirLight->color : kWhite;
            _lightTween = engine::DOValue(
                0, 1, kSkyFadeSeconds,
                [this, from](float t) { SetLightColor(glm::mix(from, kStormGrey, t)); }, self);
            TimeManager::DelayCallBack(
                kStormSeconds,
                [this, self] {
                    // Set outright, not lowered by 1, so the sky returns to its normal pace
                    // however many arrivals raised it.
                    Speed = 0.5f;
                    PlaySound(kSkySound);
                    _exposureTween.Kill();
                    _exposureTween =
                        engine::DOValue(
                            0.3f, 1, kSkyFadeSeconds, [this](float e) { SetSkyExposure(e); }, self)
                            .OnComplete([this] { SetSkyExposure(1); });
                    _lightTween.Kill();
                    const glm::vec4 from = dirLight ? dirLight->color : kStormGrey;
                    _lightTween = engine::DOValue(
                        0, 1, kSkyFadeSeconds,
                        [this, from](float t) { SetLightColor(glm::mix(from, kWhite, t)); }, self);
                    PlayMusic(kWorldMusic);
                    if (GameManager::Instance)
                        GameManager::Instance->ShowMissonTips("巨龙离去,天空恢复正常!");
                    // Back to the player's own view distance (80 unless the settings changed it).
                    SetFarClip(engine::Prefs().GetFloat("View", 80));
                },
                self);
        },
        self);
}

// --- sky, light, sound ---

float SceneCtrl::SkyExposure() const {
    const auto& sky = engine::RenderSettings::skybox;
    return sky ? sky->GetFloat("_Exposure", 1) : 1;
}

void SceneCtrl::SetSkyExposure(float exposure) {
    // Acts on whichever sky is shown at the moment, so a fade that outlasts a change of sky
    // continues on the new material.
    if (const auto& sky = engine::RenderSettings::skybox) sky->SetFloat("_Exposure", exposure);
}

void SceneCtrl::SetSkyRotation(float degrees) {
    if (const auto& sky = engine::RenderSettings::skybox) sky->SetFloat("_Rotation", degrees);
}

void SceneCtrl::SetLightColor(glm::vec4 color) {
    if (dirLight) dirLight->color = color;
}

void SceneCtrl::PlaySound(int index) { MusicManager::Sound(index); }

void SceneCtrl::PlayMusic(int index) { MusicManager::Music(index); }

void SceneCtrl::SetFarClip(float metres) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    camera->farClipPlane = metres;
    // The follow rig writes its own far clip to the camera every frame.
    if (auto* rig = camera->GetComponent<engine::FollowRig>()) rig->farClipPlane = metres;
}
