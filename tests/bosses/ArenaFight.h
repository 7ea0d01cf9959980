#pragma once
// An arena fight played the way a player plays it: a beast levelled through the console (`beast RANK
// INDEX` and the level's preferences), into the arena through its world portal, and then nothing but
// the controls (`input move`, `press Attack`, `press Skill`, `press Run`, `press Eat`, `click` on the
// portal's question). The driver reads the screen as a player does: where the boss is, the ground
// markers and warning areas of its skills, the arena's edge, the buttons that are lit, a message box
// to close; it plays by bites and the skill, stepping out of every marked area in time.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../support/GameFixture.h"
#include "bosses/AreaStrike.h"
#include "bosses/BossAI.h"
#include "bosses/WaterRoll.h"
#include "content/world/WorldLayout.h"
#include "creatures/EnemyAi.h"
#include "flow/GameManager.h"
#include "flow/SceneCtrl.h"
#include "platform/console/Console.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "player/PlayerCtrl.h"
#include "player/PlayerModelCtrl.h"
#include "player/SkillIndicator.h"
#include "player/UICanvasControllerInput.h"
#include "progression/PlayerTable.h"

// A beast of an arena's level band: `level`, having evolved at every tenth level into entry
// `picks[rank]` of that rank's pool (0 is each pool's common beast, the later ones rarer and
// stronger), with no attribute cards.
struct BandBeast {
    int level = 1;
    std::array<int, 6> picks{};
};

// What a fight came to.
struct FightResult {
    bool bossDown = false;   // the boss fell
    bool beastDied = false;  // the beast fell first
    float seconds = 0;       // game time from the arrival in the arena to the boss's fall (or the end)
    float hpLeft = 0, maxHp = 0;
    int bites = 0, skills = 0;  // presses of the attack and skill buttons
};

class ArenaFight : public GameFixture {
  protected:
    // The boot into the start screen; the beast is made there, before the world is loaded.
    void Boot(const BandBeast& beast) {
        Launch([](engine::AppOptions& o) {
            if (const char* seed = std::getenv("EGGBORN_FIGHT_SEED"))
                o.seed = std::strtoul(seed, nullptr, 10);
        });
        Run(2.5f);
        app->console().echo = false;
        // A returning player: no first-game guide or reward panel over the controls.
        Console("pref set ShowGuide int 1");
        Console("pref set isFirstGame int 1");
        MakeBeast(beast);
        Console("load 2");
        Run(1.0f);
        ASSERT_NE(PlayerCtrl::Instance, nullptr);
        ASSERT_NE(SceneCtrl::Instance, nullptr);
    }

    // The beast a player has at `b.level`, with `b.picks` of each rank's pool.
    void MakeBeast(const BandBeast& b) {
        std::string line = "grow " + std::to_string(b.level);
        for (int pick : b.picks) line += " " + std::to_string(pick);
        Console(line);
    }

    // From the world, through the arena's portal: stand before it, walk in, say yes to the question.
    void EnterThroughPortal(int sceneId) {
        SceneCtrl& world = *SceneCtrl::Instance;
        engine::GameObject* gate = world.Door(sceneId);
        ASSERT_NE(gate, nullptr);
        ASSERT_TRUE(gate->activeSelf()) << "the portal of arena " << sceneId << " is closed at this level";
        Console(std::string("goto ") + gate->name());
        Run(0.5f);
        WalkTo(gate->transform().position(), 8, [] {
            return GameManager::Instance->BossTipPanel && GameManager::Instance->BossTipPanel->activeSelf();
        });
        Stop();
        ASSERT_TRUE(GameManager::Instance->BossTipPanel->activeSelf()) << "the portal asked nothing";
        Console("click Canvas/BossTipPanel/TipBg/ConfirmBtn");
        Run(3.5f);  // the teleport
        ASSERT_TRUE(world.Arena(sceneId)->activeSelf());
        Run(2.5f);  // the loading cover
    }

    // From the world, through the boss challenge menu of the bar above the screen: the list, the
    // arena's card, the confirmation.
    void EnterThroughChallengeMenu(int sceneId) {
        Console("click Canvas/MenuButtons/ChallengeBtn");
        Run(0.5f);
        Console("click Canvas/ChallengePanel/Frame/Boss" + std::to_string(sceneId) + "/Card");
        Run(0.5f);
        Console("click Canvas/ChallengePanel/BossPanel/Frame/EnterBtn");
        Run(3.5f);
        ASSERT_TRUE(SceneCtrl::Instance->Arena(sceneId)->activeSelf()) << "the challenge menu led nowhere";
        Run(2.5f);
    }

    engine::GameObject* BossObject(int sceneId) {
        engine::GameObject* arena = SceneCtrl::Instance->Arena(sceneId);
        if (!arena) return nullptr;
        if (auto* b = arena->GetComponentInChildren<BossAI>(true)) return b->gameObject();
        if (auto* m = arena->GetComponentInChildren<EnemyAi>(true)) return m->gameObject();
        return nullptr;
    }
    // What the boss's head bar tells a player: whether it still stands.
    bool BossStands(engine::GameObject& boss) {
        return boss.activeInHierarchy() && boss.layer() == engine::Layers::NameToLayer("Enemy");
    }

    // Fights the boss of `sceneId` until it falls, the beast falls or `limit` game seconds pass.
    FightResult Fight(int sceneId, float limit) {
        FightResult r;
        engine::GameObject* boss = BossObject(sceneId);
        if (!boss) return r;
        _arena = sceneId;
        float skillWait = 0;
        while (r.seconds < limit) {
            if (PlayerCtrl::isDie) {
                r.beastDied = true;
                break;
            }
            if (!BossStands(*boss)) {
                r.bossDown = true;
                break;
            }
            if (DismissPopup()) {
                r.seconds += 0.4f;
                continue;
            }
            const glm::vec3 me = Beast();
            if (Flee(me, boss->transform().position())) {
                skillWait -= kTick;
            } else if (InBiteReach(*boss)) {
                Stop();
                if (Lit(Buttons().AttackBtn)) {
                    Console("press Attack");
                    ++r.bites;
                }
                skillWait -= kTick;
                if (skillWait <= 0 && Lit(Buttons().SkillBtn)) {
                    Console("press Skill");
                    ++r.skills;
                    skillWait = 1.6f;  // the skill's own swing before the next bite
                }
            } else {
                Approach(me, boss->transform().position());
            }
            Run(kTick);
            r.seconds += kTick;
        }
        Stop();
        PlayerTable& t = PlayerTable::Instance();
        r.hpLeft = t.hp;
        r.maxHp = t.maxHp;
        // The figures of a fight, for tuning the bosses (EGGBORN_FIGHT_TRACE=1).
        if (_trace) {
            float hp = 0, maxHp = 1;
            if (auto* b = boss->GetComponent<BossAI>())
                hp = b->currentEnemyInfo.hp, maxHp = b->currentEnemyInfo.maxHp;
            if (auto* m = boss->GetComponent<EnemyAi>())
                hp = m->currentEnemyInfo.hp, maxHp = m->currentEnemyInfo.maxHp;
            std::printf(
                "fight %d lv %d: %s after %.1f s, beast hp %.0f of %.0f (%.0f%%), boss %.0f%%, %d bite "
                "presses, %d skills\n",
                sceneId, int(PlayerTable::Instance().lv),
                r.bossDown ? "boss down" : (r.beastDied ? "beast died" : "time out"), r.seconds, r.hpLeft,
                r.maxHp, 100 * r.hpLeft / r.maxHp, 100 * std::max(0.0f, hp) / maxHp, r.bites, r.skills);
        }
        return r;
    }

    // Walks onto the fallen boss and eats it (the eat button lights when the body is in reach); done
    // when the body has dissolved away.
    bool EatBoss(int sceneId) {
        engine::GameObject* boss = BossObject(sceneId);
        if (!boss) return false;
        float wait = 0;
        for (float t = 0; t < 25; t += kTick) {
            if (!boss->activeSelf()) return true;
            if (DismissPopup()) continue;
            wait -= kTick;
            if (wait > 0) {
                Stop();
            } else if (Lit(Buttons().EatBtn)) {
                Stop();
                Console("press Eat");
                wait = 2;  // the meal under way
            } else if (!Flee(Beast(), boss->transform().position())) {
                Approach(Beast(), boss->transform().position());
            }
            Run(kTick);
        }
        Stop();
        return !boss->activeSelf();
    }

    // Through the arena's exit portal back to the world: walk in, say yes, wait for the teleport.
    void LeaveThroughExit(int sceneId) {
        engine::GameObject* arena = SceneCtrl::Instance->Arena(sceneId);
        ASSERT_NE(arena, nullptr);
        engine::Transform* exitT = arena->transform().Find("BigSceneDoor");
        ASSERT_NE(exitT, nullptr);
        engine::GameObject& exit = exitT->gameObject();
        ASSERT_TRUE(exit.activeInHierarchy()) << "the exit portal did not open";
        auto asked = [] {
            return GameManager::Instance->BossTipPanel && GameManager::Instance->BossTipPanel->activeSelf();
        };
        // The portal opens where the boss fell, often round the beast at its meal; its question then
        // came and went, so the beast steps out of it before walking in.
        if (!asked() && glm::length(Flat(Beast() - exit.transform().position())) < 8) {
            Push(Flat(Beast() - exit.transform().position()));
            Run(2.0f);
        }
        WalkTo(exit.transform().position(), 30, asked);
        Stop();
        ASSERT_TRUE(GameManager::Instance->BossTipPanel->activeSelf()) << "the exit portal asked nothing";
        Console("click Canvas/BossTipPanel/TipBg/ConfirmBtn");
        Run(6.0f);  // the teleport, then the portal of a defeated boss closes 2 s later
    }

    // Taps an on-screen button, as the console's click does.
    void Tap(engine::Button& button) {
        std::string path;
        for (engine::Transform* t = &button.transform(); t; t = t->parent())
            path = t->gameObject().name() + (path.empty() ? "" : "/" + path);
        Console("click " + path);
    }

    static constexpr float kTick = 0.1f;

  private:
    int _arena = 0;
    // How far outside a marked area the beast keeps its centre: its body's half width and a step.
    static constexpr float kMargin = 1.3f;
    bool _fleeing = false;
    glm::vec2 _fleeDir{0}, _lastFlee{0};
    bool _trace = std::getenv("EGGBORN_FIGHT_TRACE") != nullptr;

    // A message box over the controls (the hint after the first trip through a portal): the player
    // reads it and says yes.
    bool DismissPopup() {
        engine::GameObject* popup = engine::GameObject::Find("Canvas/PopupPanel/Popup");
        if (!popup || !popup->activeInHierarchy()) return false;
        Console("click Canvas/PopupPanel/Popup/ConfirmBtn");
        Run(0.4f);  // it shrinks away
        return true;
    }
    static UICanvasControllerInput& Buttons() { return *UICanvasControllerInput::Instance; }
    static bool Lit(const engine::Ref<engine::Button>& b) {
        return b && b->gameObject()->activeInHierarchy() && b->IsInteractable();
    }
    static glm::vec3 Beast() { return PlayerCtrl::Instance->transform().position(); }
    static float CameraYaw() {
        engine::GameObject* cam = engine::GameObject::FindWithTag("MainCamera");
        return cam ? cam->transform().eulerAngles().y : 0;
    }

    // The stick pushed towards world direction `d` (x, z), whatever way the camera looks.
    void Push(glm::vec2 d) {
        if (glm::dot(d, d) < 1e-8f) return Stop();
        const float a = std::atan2(d.x, d.y) - glm::radians(CameraYaw());
        char line[64];
        std::snprintf(line, sizeof line, "input move %.3f %.3f", std::sin(a), std::cos(a));
        Console(line);
    }
    void Stop() { Console("input move 0 0"); }

    // The arena's open floor, clear of the rock (or the water) round its edge; a beast that has strayed
    // past it may still head back in (`from` is where it stands).
    bool Walkable(glm::vec2 p, glm::vec2 from) const {
        engine::GameObject* arena = SceneCtrl::Instance->Arena(_arena);
        if (!arena || !arena->activeSelf()) return true;
        for (const ArenaLayout& a : WorldLayout::Current().arenas)
            if (a.sceneId == _arena) {
                const float r = glm::length(p - Flat(a.origin));
                return r < 0.85f * a.radius || r < glm::length(from - Flat(a.origin)) - 0.1f;
            }
        return true;
    }

    // A ground area to keep out of: the segment a..b (a tornado sweeping to its centre; a = b for a
    // disc) widened by r.
    struct Danger {
        glm::vec2 a, b;
        float r;
    };
    static glm::vec2 Flat(glm::vec3 p) { return {p.x, p.z}; }
    static glm::vec2 Nearest(const Danger& d, glm::vec2 p) {
        const glm::vec2 ab = d.b - d.a;
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 1e-6f ? std::clamp(glm::dot(p - d.a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        return d.a + t * ab;
    }
    static bool Inside(const std::vector<Danger>& ds, glm::vec2 p, float margin) {
        for (const Danger& d : ds)
            if (glm::length(p - Nearest(d, p)) < d.r + margin) return true;
        return false;
    }

    // Every marker and warning area shown in the arena: the boss's skill marker and the area strikes
    // (tornadoes, the burst, the fox's fires), warning or striking.
    std::vector<Danger> Dangers() {
        std::vector<Danger> out;
        engine::GameObject* arena = SceneCtrl::Instance->Arena(_arena);
        if (!arena) return out;
        if (auto* b = arena->GetComponentInChildren<BossAI>(true))
            if (SkillIndicator* marker = b->skillIndicator.get();
                marker && marker->gameObject()->activeInHierarchy()) {
                const glm::vec2 c = Flat(marker->transform().position());
                out.push_back({c, c, marker->radius});
            }
        for (AreaStrike* s : arena->GetComponentsInChildren<AreaStrike>()) {
            engine::BoxCollider* box = s->boxCollider.get();
            if (!box) continue;
            const glm::vec3 scale = s->transform().lossyScale();
            const float r = 0.5f * std::hypot(box->size().x * scale.x, box->size().z * scale.z);
            const glm::vec2 c = Flat(s->transform().position());
            glm::vec2 end = c;
            if (dynamic_cast<WaterRoll*>(s) && s->transform().parent())
                end = Flat(s->transform().parent()->position());
            out.push_back({c, end, r});
        }
        return out;
    }

    // Out of any marked area, running when the run button is lit; false when nothing threatens. The
    // way out is the shortest of sixteen headings, away from the boss's body where that is as short,
    // and another one when the beast is stuck against something.
    bool Flee(glm::vec3 me3, glm::vec3 boss3) {
        const std::vector<Danger> ds = Dangers();
        const glm::vec2 me = Flat(me3);
        if (!Inside(ds, me, kMargin)) {
            _fleeing = false;
            return false;
        }
        const glm::vec2 toBoss =
            glm::length(Flat(boss3) - me) > 1e-3f ? glm::normalize(Flat(boss3) - me) : glm::vec2(0);
        const bool stuck = _fleeing && glm::length(me - _lastFlee) < 0.15f;
        glm::vec2 best{0};
        float bestCost = 1e9f;
        for (int i = 0; i < 16; ++i) {
            const float a = 6.2831853f * float(i) / 16;
            const glm::vec2 dir{std::sin(a), std::cos(a)};
            if (stuck && glm::dot(dir, _fleeDir) > 0.5f) continue;
            for (float step = 0.5f; step <= 25; step += 0.5f) {
                if (!Walkable(me + dir * step, me)) break;
                if (!Inside(ds, me + dir * step, kMargin)) {
                    const float cost = step + 3 * std::max(0.0f, glm::dot(dir, toBoss));
                    if (cost < bestCost) bestCost = cost, best = dir;
                    break;
                }
            }
        }
        if (Lit(Buttons().RunBtn)) Console("press Run");
        Push(best);
        _fleeing = true;
        _fleeDir = best;
        _lastFlee = me;
        return true;
    }

    // Towards `target`, around any marked area on the way; waits at the edge when all ways are marked.
    void Approach(glm::vec3 me3, glm::vec3 target, bool keepToFloor = true) {
        const std::vector<Danger> ds = Dangers();
        const glm::vec2 me = Flat(me3);
        glm::vec2 to = Flat(target) - me;
        if (glm::length(to) < 1e-3f) return Stop();
        to = glm::normalize(to);
        for (float turn : {0.f, 30.f, -30.f, 60.f, -60.f, 90.f, -90.f}) {
            const float a = glm::radians(turn);
            const glm::vec2 dir{to.x * std::cos(a) - to.y * std::sin(a),
                                to.x * std::sin(a) + to.y * std::cos(a)};
            bool clear = true;
            for (float s = 1; s <= 3 && clear; s += 1)
                clear = !Inside(ds, me + dir * s, kMargin) && (!keepToFloor || Walkable(me + dir * s, me));
            if (clear) return Push(dir);
        }
        Stop();
    }

    // The bite would land: the boss's body is inside the bite's sphere in front of the mouth.
    bool InBiteReach(engine::GameObject& boss) {
        auto* model = PlayerCtrl::Instance->gameObject()->GetComponentInChildren<PlayerModelCtrl>();
        if (!model) return false;
        const auto found =
            engine::Physics::OverlapSphere(model->BitePoint(), model->BiteRadius(PlayerTable::Instance().lv),
                                           engine::LayerMask::GetMask({"Enemy"}));
        for (engine::Collider* c : found)
            for (engine::Transform* t = &c->transform(); t; t = t->parent())
                if (&t->gameObject() == &boss) return true;
        return false;
    }

    // Walks towards `target` until `arrived` says so or `seconds` pass.
    template <class Arrived>
    void WalkTo(glm::vec3 target, float seconds, Arrived arrived) {
        for (float t = 0; t < seconds && !arrived(); t += kTick) {
            Approach(Beast(), target, false);
            Run(kTick);
        }
    }
};
