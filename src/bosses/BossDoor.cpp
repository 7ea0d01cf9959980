/*
 * Turns the player's contact with a portal trigger into a confirmation prompt and then a timed
 * teleport. OnTriggerEnter saves the arena index in the preferences and hands Enter or Return to
 * the panel as an action. Both play the effect, wait 3 s, and only then rebuild the scene and read
 * the index back, so the preference store is what links the two directions. The delayed steps that
 * use the door hold a Ref and test it first, because the door may be gone by the time they run.
 */
#include "bosses/BossDoor.h"

#include <array>

#include "core/TimeManager.h"
#include "flow/GameManager.h"
#include "flow/MusicManager.h"
#include "flow/SceneCtrl.h"
#include "host/ADManager.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "player/PlayerCtrl.h"

namespace {
// A row's position in kArenas is the arena number. It is saved as "SceneId" and also indexes
// SceneCtrl's arenas, portals and kBossKeys, so reordering rows would change what a saved number
// means.
struct Arena {
    const char* door;
    const char* region;
    const char* boss;
    const char* enterEvent;  // empty: none
    const char* returnEvent;
};
constexpr std::array<Arena, 5> kArenas{{
    {"DesertSceneDoor", "黄金沙漠", "魔鏖巨蝎", "enterFirstBossRoom", "firstUsePortal"},
    {"ForestSceneDoor", "旷野森林", "齐天巨猿", "enterSecondBossRoom", "useSecondPortal"},
    {"VolcanoSceneDoor", "炎热地狱", "炼狱魔龙", "enterThirdBossRoom", "useThirdPortal"},
    {"SeaSceneDoor", "无尽大海", "噬月巨鲲", "enterFourthBossRoom", "useFourthPortal"},
    {"FoxSceneDoor", "青丘之山", "涂山九尾", "", ""},
}};
constexpr const char* kWayBack = "BigSceneDoor";
constexpr int kPortalSound = 15, kArriveSound = 16, kTeleportSound = 25;
constexpr int kWorldMusic = 1, kBossMusic = 3;
// These are row numbers in kArenas and must move with their rows.
constexpr int kFox = 4, kSea = 3;

// An empty name is how the table says that an arena has no event, so it is dropped here and
// callers can pass the field unchecked.
void Analytics(const char* name) {
    if (*name && ADManager::_instance) ADManager::_instance->onEvent(name);
}
// An index past the list, or an empty slot in it, leaves the current sky in place.
void Sky(std::size_t index) {
    SceneCtrl* scene = SceneCtrl::Instance;
    if (scene && index < scene->skyboxMate.size() && scene->skyboxMate[index])
        engine::RenderSettings::skybox = scene->skyboxMate[index];
}
void FarClip(float metres) {
    if (SceneCtrl::Instance) SceneCtrl::Instance->SetFarClip(metres);
}
int StoredSceneId() { return engine::Prefs().GetInt("SceneId", 0); }
}  // namespace

// The match is exact: "SeaSceneDoor" gives 3, while "BigSceneDoor" and every name outside the
// table give -1.
int BossDoor::SceneIdOf(const std::string& doorName) {
    for (std::size_t i = 0; i < kArenas.size(); ++i)
        if (doorName == kArenas[i].door) return static_cast<int>(i);
    return -1;
}

std::string BossDoor::Question(const std::string& doorName) {
    if (doorName == kWayBack) return "是否返回蛮荒大陆？";
    const int id = SceneIdOf(doorName);
    // The -1 of an unknown name must not index the table. Both parts then stay empty and the
    // question is still built, just without names.
    const std::string region = id >= 0 ? kArenas[id].region : "", boss = id >= 0 ? kArenas[id].boss : "";
    return "是否进入" + region + "挑战Boss" + boss + "?";
}

void BossDoor::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->CompareTag("Player")) return;
    const std::string& name = gameObject()->name();
    // Saved on contact, before the player answers. The way back yields -1 and must not overwrite
    // the value, because Return needs it to know which arena is being left.
    if (const int id = SceneIdOf(name); id >= 0) engine::Prefs().SetInt("SceneId", id);
    MusicManager::Sound(kPortalSound);
    // The panel may run the action long after this call, so it captures a Ref to test rather than
    // a bare pointer.
    engine::Ref<BossDoor> self(this);
    auto action = name == kWayBack ? GameManager::Action([self] {
        if (self) self->Return();
    })
                                   : GameManager::Action([self] {
                                         if (self) self->Enter();
                                     });
    if (GameManager::Instance)
        GameManager::Instance->ShowBossTipPanel(true, Question(name), action, "Boss挑战");
}

// Both directions call this before their 3 s wait; movement is locked here so that the player
// stays put until the jump.
void BossDoor::ShowEffect() {
    if (auto* a = animator.get()) a->CrossFade("Chuansng", 0);
    if (auto* e = Effect.get()) e->SetActive(true);
    PlayerCtrl::canMove = false;
    MusicManager::Sound(kTeleportSound);
}

void BossDoor::InitScene(bool IsBack) {
    if (auto* e = Effect.get()) e->SetActive(false);
    if (SceneCtrl::Instance) SceneCtrl::Instance->InitScene(IsBack);
}

// The character controller is off while the root is moved, since an active one can hold on to its
// old position and undo the jump. It is switched on again even when there is no root to move.
void BossDoor::PutPlayerAt(const engine::GameObject& point) {
    SceneCtrl* scene = SceneCtrl::Instance;
    if (!scene) return;
    auto* mover = scene->characterController.get();
    if (mover) mover->SetEnabled(false);
    if (auto* root = scene->Player.get()) {
        root->transform().SetPosition(point.transform().position());
        root->transform().SetRotation(point.transform().rotation());
    }
    if (mover) mover->SetEnabled(true);
}

void BossDoor::Enter() {
    engine::Prefs().SetInt("InBossRoom", 1);
    ShowEffect();
    engine::Ref<BossDoor> self(this);
    TimeManager::DelayCallBack(
        3,
        [self] {
            BossDoor* door = self.get();
            if (!door) return;
            door->InitScene(false);
            MusicManager::Sound(kArriveSound);
            // Read when the delay ends, not when Enter was called. A number outside 0 to 4 skips
            // the arena setup below, but the boss music is still scheduled.
            const int id = StoredSceneId();
            SceneCtrl* scene = SceneCtrl::Instance;
            if (id >= 0 && id < static_cast<int>(kArenas.size()) && scene) {
                // The arena is activated before the player is placed in it.
                if (auto* arena = scene->Arena(id)) arena->SetActive(true);
                if (auto* point = door->BornPoint.get()) door->PutPlayerAt(*point);
                Analytics(kArenas[id].enterEvent);
                // Runs 1 s after arrival, 4 s after Enter. The index is captured by value, so a
                // later change of "SceneId" cannot mix two arenas.
                TimeManager::DelayCallBack(
                    1,
                    [self, id] {
                        BossDoor* d = self.get();
                        SceneCtrl* s = SceneCtrl::Instance;
                        if (!d || !s) return;
                        if (id == kFox) FarClip(200);
                        if (id == kSea) Sky(1);
                        if (id == kFox) Sky(2);
                        // The light node goes to its parent's origin and takes the spawn point's
                        // rotation, so each door can set its own light direction.
                        if (auto* node = s->SunNode.get(); node && d->BornPoint) {
                            node->transform().SetLocalPosition(glm::vec3(0));
                            node->transform().SetLocalRotation(d->BornPoint->transform().rotation());
                        }
                    },
                    self);
            }
            // Captures nothing of the door and so does not depend on it; the music starts 6 s
            // after Enter.
            TimeManager::DelayCallBack(3, [] { MusicManager::Music(kBossMusic); });
        },
        self);
}

void BossDoor::Return() {
    engine::Prefs().SetInt("InBossRoom", 0);
    ShowEffect();
    engine::Ref<BossDoor> self(this);
    TimeManager::DelayCallBack(
        3,
        [self] {
            BossDoor* door = self.get();
            if (!door) return;
            door->InitScene(true);
            // Puts the first sky material back, undoing the 1 or 2 that Enter may have set.
            Sky(0);
            MusicManager::Sound(kArriveSound);
            // Still the arena that was entered, because contact with the way back does not write
            // this key.
            const int id = StoredSceneId();
            if (id >= 0 && id < static_cast<int>(kArenas.size())) {
                if (auto* point = door->BornPoint.get()) door->PutPlayerAt(*point);
                if (SceneCtrl* s = SceneCtrl::Instance)
                    if (auto* node = s->SunNode.get(); node && door->BornPoint) {
                        node->transform().SetLocalPosition(glm::vec3(0));
                        node->transform().SetLocalRotation(door->BornPoint->transform().rotation());
                    }
                // A defeat key that was never written reads as 0, so the portal of an unbeaten
                // boss stays as it is.
                TimeManager::DelayCallBack(2, [id] {
                    SceneCtrl* s = SceneCtrl::Instance;
                    if (s && engine::Prefs().GetInt(SceneCtrl::kBossKeys[id], 0) == 1)
                        if (auto* portal = s->Door(id)) portal->SetActive(false);
                    // Only the fox arena widened the view to 200, so only its return restores the
                    // saved distance, or 80 if none is saved. Its event name is empty, so nothing
                    // goes unsent.
                    if (id == kFox)
                        FarClip(engine::Prefs().GetFloat("View", 80));
                    else
                        Analytics(kArenas[id].returnEvent);
                });
            }
            MusicManager::Music(kWorldMusic);
        },
        self);
}
