#include "bot/AutoPlayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "bosses/AreaStrike.h"
#include "bosses/BossAI.h"
#include "bosses/BossDoor.h"
#include "core/Action.h"
#include "creatures/BornPoint.h"
#include "creatures/EnemyAi.h"
#include "flow/GameManager.h"
#include "flow/OtherSetting.h"
#include "flow/SceneCtrl.h"
#include "menus/BossFightPanel.h"
#include "menus/ChallengePanel.h"
#include "menus/Popup.h"
#include "menus/SettingPanel.h"
#include "platform/console/Console.h"
#include "platform/object/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/PrefStore.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "player/PlayerActions.h"
#include "player/PlayerCtrl.h"
#include "player/PlayerModelCtrl.h"
#include "player/SkillIndicator.h"
#include "player/UICanvasControllerInput.h"
#include "progression/LevelUpPanel.h"
#include "progression/PlayerTable.h"
#include "progression/PropSelectPanel.h"
#include "progression/RoleSelectPanel.h"

using engine::GameObject;

namespace {
// The start screen's buttons, the last step of a first play first (the egg-won panel opens over the
// wheel, whose button would start another draw), and the egg choice after a rebirth; the bot presses
// the first one shown that takes a press.
constexpr const char* kStartButtons[] = {"Canvas/StartGameBtn", "Canvas/SelectPanel/ConfirmBtn",
                                         "Canvas/LuckyGetPanel/StartHatchBtn", "Canvas/DrawPanel/drawBtn",
                                         "Canvas/StartPanel/StartBtn"};
// Each boss is fought from its recommended level (its arena's band starts at 11, 21, ...).
constexpr int kFightLevel[5] = {15, 25, 35, 45, 55};

bool Shown(const GameObject* go) { return go && go->activeInHierarchy(); }
template <class T>
bool Shown(const engine::Ref<T>& ref) {
    return ref && ref->gameObject()->activeInHierarchy();
}
bool Shown(const engine::Ref<GameObject>& ref) { return Shown(ref.get()); }

float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

EnemyAi* MonsterOf(engine::Collider* c) {
    return c && c->gameObject() ? c->gameObject()->GetComponentInParent<EnemyAi>() : nullptr;
}
}  // namespace

AutoPlayer& AutoPlayer::Install(engine::Engine& engine, const BotOptions& options, unsigned seed) {
    return engine.AddSystem<AutoPlayer>(engine, options, seed);
}

AutoPlayer::AutoPlayer(engine::Engine& engine, BotOptions options, unsigned seed)
    : _engine(engine), _options(std::move(options)), _walker(seed) {
    _trace = std::getenv("EGGBORN_BOT_TRACE") != nullptr;
    std::string error;
    if (!_options.report.empty() && !_report.Open(_options.report, error)) throw std::runtime_error(error);
}

void AutoPlayer::EarlyUpdate() {
    if (_finished) return;
    const auto began = Clock::now();
    Play();
    _ownSeconds += std::chrono::duration<double>(Clock::now() - began).count();
}

double AutoPlayer::Wall() const { return std::chrono::duration<double>(Clock::now() - _launch).count(); }

void AutoPlayer::Play() {
    const float now = engine::Time::time();
    const int scene = _engine.scenes().activeScene();
    if (scene == 1) StartScreen();
    if (scene == 2) World();
    if (_finished) return;
    if (now >= _nextMinute) {
        _nextMinute += 60;
        Note("minute");
    }
    if (now > _options.hours * 3600.0f) Finish(false);
}

bool AutoPlayer::Click(engine::Button* button) {
    const float now = engine::Time::time();
    if (!button || now < _nextClick || !button->gameObject()->activeInHierarchy()) return false;
    if (!button->Press()) return false;
    // Panels pop in and out over 0.3 s: the next press waits for that.
    _nextClick = now + 0.6f;
    return true;
}

void AutoPlayer::StartScreen() {
    _walker.Release();
    if (!_started) Note("start");
    _started = true;
    for (const char* path : kStartButtons) {
        GameObject* go = engine::Console::FindAnyByPath(path);
        if (!Shown(go)) continue;
        if (Click(go->GetComponent<engine::Button>())) {
            // The wheel's draw runs for seconds; pressing it again would only count another click.
            _nextClick = engine::Time::time() + 2.0f;
            return;
        }
    }
}

void AutoPlayer::Note(const std::string& event, const std::string& boss) {
    PlayerTable& table = PlayerTable::Instance();
    BotSample s;
    s.time = engine::Time::time();
    s.wall = Wall();
    s.level = table.lv;
    s.rank = table.stateType;
    s.beast = table.isHaveRole ? table.monsterName() : "";
    s.coins = table.coin;
    s.deaths = _deaths;
    s.arena = _engine.scenes().activeScene() == 2 ? Arena() : -1;
    s.region = s.arena < 0 && SceneCtrl::Instance ? Region() : "";
    s.event = event;
    s.boss = boss;
    _report.Add(s);
}

std::string AutoPlayer::Region() const {
    std::string best;
    float nearest = 1e9f;
    const glm::vec3 beast = BotWalker::Beast();
    for (BornPoint* point : SceneCtrl::Instance->BornPoints()) {
        if (!point || !point->transform().parent()) continue;
        const float d = Flat(point->transform().position(), beast);
        if (d < nearest) {
            nearest = d;
            best = point->transform().parent()->gameObject().name();
        }
    }
    return best;
}

void AutoPlayer::Finish(bool reached) {
    _finished = true;
    _walker.Release();
    Note(reached ? "end" : "gave up");
    std::string error;
    if (!_options.chart.empty() && !_report.WriteChart(_options.chart, 1200, 600, error))
        std::fprintf(stderr, "bot: %s\n", error.c_str());
    const double wall = Wall();
    std::printf(
        "bot: %s after %.1f game minutes, level %d, rank %d, %d deaths; %.0f game s in %.0f s of wall time "
        "(%.0fx), the bot's own share %.1f %%\n",
        reached ? "goal reached" : "gave up", engine::Time::time() / 60, int(PlayerTable::Instance().lv),
        int(PlayerTable::Instance().stateType), _deaths, engine::Time::time(), wall,
        engine::Time::time() / std::max(wall, 1e-3), 100 * _ownSeconds / std::max(wall, 1e-3));
    std::fflush(stdout);
    _engine.Quit(reached ? 0 : 3);
}

int AutoPlayer::Arena() const {
    if (!SceneCtrl::Instance || engine::Prefs().GetInt("InBossRoom", 0) == 0) return -1;
    for (int i = 0; i < SceneCtrl::kArenaCount; ++i)
        if (Shown(SceneCtrl::Instance->Arena(i))) return i;
    return -1;
}

int AutoPlayer::WantedBoss() const {
    const int lv = PlayerTable::Instance().lv;
    for (int i = 0; i < SceneCtrl::kArenaCount; ++i)
        if (engine::Prefs().GetInt(SceneCtrl::kBossKeys[i], 0) == 0) return lv >= kFightLevel[i] ? i : -1;
    return -1;
}

void AutoPlayer::World() {
    PlayerTable& table = PlayerTable::Instance();
    const int lv = table.lv, rank = table.stateType, arena = Arena();
    if (_lastLevel >= 0 && lv != _lastLevel) Note("level");
    if (_lastRank >= 0 && rank != _lastRank) _evolving = true;
    // An evolution is done once the new beast stands in the world.
    if (_evolving && !table.monsterName().empty() && PlayerCtrl::canMove && !PlayerCtrl::isGod) {
        _evolving = false;
        Note("evolve");
        if (_options.until == "evolve") return Finish(true);
    }
    if (arena != _lastArena && arena >= 0) Note("arena");
    _lastLevel = lv;
    _lastRank = rank;
    _lastArena = arena;
    for (int i = 0; i < SceneCtrl::kArenaCount; ++i)
        if (!_bossBeaten[i] && engine::Prefs().GetInt(SceneCtrl::kBossKeys[i], 0) == 1) {
            _bossBeaten[i] = true;
            Note("boss", SceneCtrl::kBossNames[i]);
        }
    if (PlayerCtrl::isDie && !_dead) {
        _dead = true;
        ++_deaths;
        if (arena >= 0) ++_bossDeaths[std::size_t(arena)];
        Note("death");
    }
    if (!PlayerCtrl::isDie) _dead = false;
    if (Panels() || _finished) return _walker.Release();
    if (!PlayerCtrl::Instance || PlayerCtrl::isDie || !PlayerCtrl::canMove) return _walker.Release();
    if (arena >= 0)
        Fight(arena);
    else
        Roam();
}

bool AutoPlayer::Panels() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return true;
    if (Shown(gm->WinPanel)) {
        Note("win", SceneCtrl::kBossNames[4]);
        Finish(true);
        return true;
    }
    if (Shown(gm->LoadingPanel)) return true;
    if (Shown(gm->LosePanel)) {
        Click(gm->AdReceiveBtn.get());  // revival is a rewarded video, granted at once
        return true;
    }
    if (Popup* popup = gm->_Popup.get(); Shown(popup ? popup->gameObject() : nullptr)) {
        Click(popup->ConfirmBtn.get()) || Click(popup->CloseBtn.get());
        return true;
    }
    if (Shown(gm->UserGuidePanel)) return Click(gm->GuideCloseBtn.get()), true;
    if (Shown(gm->RewardPanel)) return Click(gm->RewardCloseBtn.get()), true;
    if (_panels.world != SceneCtrl::Instance || !_panels.levelUp) {
        // A new world scene: its panels, found once (a search of the whole scene costs more than a frame).
        _panels.world = SceneCtrl::Instance;
        _panels.levelUp = GameObject::FindObjectOfType<LevelUpPanel>(true);
        _panels.cards = GameObject::FindObjectOfType<PropSelectPanel>(true);
        _panels.beasts = GameObject::FindObjectOfType<RoleSelectPanel>(true);
        _panels.offer = GameObject::FindObjectOfType<BossFightPanel>(true);
        _panels.list = GameObject::FindObjectOfType<ChallengePanel>(true);
        GameObject* btn = engine::Console::FindAnyByPath("Canvas/MenuButtons/ChallengeBtn");
        _panels.challenge = btn ? btn->GetComponent<engine::Button>() : nullptr;
        _panels.settings = GameObject::FindObjectOfType<SettingPanel>(true);
        GameObject* set = engine::Console::FindAnyByPath("Canvas/MenuButtons/SetBtn");
        _panels.settingsBtn = set ? set->GetComponent<engine::Button>() : nullptr;
    }
    if (Shown(_panels.settings)) {
        // Opened to travel: the settings' way to the birth point of the beast's level.
        if (Click(_travel ? _panels.settings->TranslateBtn.get() : _panels.settings->CloseBtn.get()))
            _travel = false;
        return true;
    }
    if (Shown(_panels.levelUp)) return Click(_panels.levelUp->ConfirmBtn.get()), true;
    if (Shown(_panels.cards)) return ChooseCard(), true;
    if (Shown(_panels.beasts)) return ChooseBeast(), true;
    const int wanted = WantedBoss();
    if (Shown(gm->BossTipPanel)) {
        // A portal's question: the arena's exit once its boss is eaten (a boss that fell near the
        // exit opens it before then), a world portal only for the boss wanted now.
        const int arena = Arena();
        const bool go =
            arena >= 0 ? engine::Prefs().GetInt(SceneCtrl::kBossKeys[arena], 0) == 1 : wanted >= 0;
        Click(go ? gm->ConfirmBtn.get() : gm->BossTipCloseBtn.get());
        return true;
    }
    if (auto* offer = _panels.offer.get(); Shown(_panels.offer) && offer->transform().localScale().x > 0.5f) {
        Click(wanted >= 0 ? offer->EnterBtn.get() : offer->ReturnBtn.get());
        return true;
    }
    if (auto* list = _panels.list.get(); Shown(_panels.list)) {
        if (wanted < 0) return Click(list->ListCloseBtn.get()), true;
        if (Shown(list->BossPanel)) return Click(list->EnterBtn.get()), true;
        engine::Button* entries[] = {list->ScoBtn.get(), list->ApeBtn.get(), list->DarBtn.get(),
                                     list->KunBtn.get(), list->FoxBtn.get()};
        Click(entries[wanted]);
        return true;
    }
    // The boss wanted now: the challenge button opens the list (in the big world only).
    if (wanted >= 0 && Arena() < 0 && Shown(_panels.challenge) && Click(_panels.challenge.get())) return true;
    return false;
}

void AutoPlayer::ChooseCard() {
    PropSelectPanel* panel = _panels.cards.get();
    const int coins = PlayerTable::Instance().coin;
    engine::Button* buttons[] = {panel->DefaultBtn.get(), panel->SelectBtn1.get(), panel->SelectBtn2.get()};
    for (int k = 2; k >= 1; --k)
        if (coins >= panel->propItems[std::size_t(k)].price) {
            Click(buttons[k]);
            return;
        }
    Click(buttons[0]);
}

void AutoPlayer::ChooseBeast() {
    RoleSelectPanel* panel = _panels.beasts.get();
    const int coins = PlayerTable::Instance().coin;
    engine::Button* buttons[] = {panel->DefaultBtn.get(), panel->SelectBtn1.get(), panel->SelectBtn2.get()};
    int best = 0;
    for (int k = 1; k <= 2; ++k)
        if (coins >= panel->roleItems[std::size_t(k)].price &&
            panel->roleItems[std::size_t(k)].price >= panel->roleItems[std::size_t(best)].price)
            best = k;
    Click(buttons[best]);
}

bool AutoPlayer::BiteAndEat() {
    const float now = engine::Time::time();
    auto* hud = UICanvasControllerInput::Instance;
    if (hud && Shown(hud->EatBtn) && now >= _nextEat) {
        _nextEat = now + 1.0f;
        if (PlayerActions::PressAction(Action::Eat)) return true;
    }
    PlayerCtrl* player = PlayerCtrl::Instance;
    if (!player || !player->isAtkCD || now < _nextAttack || !InReach()) return false;
    _nextAttack = now + 0.25f;
    if (hud && Shown(hud->SkillBtn)) PlayerActions::PressAction(Action::Skill);
    return PlayerActions::PressAction(Action::Attack);
}

bool AutoPlayer::InReach() const {
    PlayerCtrl* player = PlayerCtrl::Instance;
    auto* model =
        player && player->PlayerModel ? player->PlayerModel->GetComponent<PlayerModelCtrl>() : nullptr;
    if (!model) return false;
    const auto reach =
        engine::Physics::OverlapSphere(model->BitePoint(), model->BiteRadius(PlayerTable::Instance().lv),
                                       engine::LayerMask::GetMask({"Enemy", "Egg"}));
    return !reach.empty() && reach.front()->gameObject()->activeInHierarchy();
}

bool AutoPlayer::Beatable(const EnemyInfo& e) {
    const PlayerTable& table = PlayerTable::Instance();
    const float bite = std::max(1.0f, table.atkValue - e.def);
    const float hit = e.atkValue >= table.def ? e.atkValue - table.def : e.atkValue;
    return std::ceil(e.hp / bite) * hit < 0.5f * table.hp;
}

EnemyAi* AutoPlayer::Prey(float radius, bool bodies, int below) const {
    const glm::vec3 beast = BotWalker::Beast();
    const int lv = PlayerTable::Instance().lv;
    const auto found = engine::Physics::OverlapSphere(
        beast, radius, engine::LayerMask::GetMask({bodies ? "EnemyDie" : "Enemy"}),
        engine::QueryTriggers::Collide);
    EnemyAi* best = nullptr;
    float bestScore = 1e9f;
    for (engine::Collider* c : found) {
        EnemyAi* ai = MonsterOf(c);
        if (!ai || !ai->gameObject()->activeInHierarchy()) continue;
        if (ai->gameObject() == _ignored.get() && engine::Time::time() < _ignoredUntil) continue;
        const EnemyInfo& e = ai->currentEnemyInfo;
        if (bodies != (e.hp <= 0)) continue;
        // Prey of the beast's band: two levels above is a fair fight (the last region's weakest
        // monster is two above the band's first level), far below gives little. Up to five above
        // when nothing fair is in sight and the beast would win with half its health left, as a
        // player reads the monster's bars: a region's bigger kin of a kind stand three above it.
        if (!bodies && (e.lv > lv + 5 || e.lv < lv - below)) continue;
        if (!bodies && e.lv > lv + 2 && !Beatable(e)) continue;
        float score = Flat(ai->transform().position(), beast);
        if (!bodies && e.lv < lv - 6) score += 40;
        if (!bodies && e.lv > lv + 2) score += radius;
        if (score < bestScore) {
            bestScore = score;
            best = ai;
        }
    }
    return best;
}

bool AutoPlayer::DodgeMarkers() {
    const glm::vec3 beast = BotWalker::Beast();
    const int arena = Arena();
    if (arena < 0) return false;
    GameObject* root = SceneCtrl::Instance->Arena(arena);
    glm::vec3 away{0};
    for (SkillIndicator* marker : root->GetComponentsInChildren<SkillIndicator>()) {
        const glm::vec3 at = marker->transform().position();
        const float r = marker->oriRadius * marker->transform().localScale().x + 2.0f;
        if (Flat(at, beast) < r) away += beast - at + glm::vec3(0.01f, 0, 0);
    }
    for (AreaStrike* strike : root->GetComponentsInChildren<AreaStrike>()) {
        if (!Shown(strike->SkillArea)) continue;
        const glm::vec3 at = strike->transform().position();
        if (Flat(at, beast) < 7.0f) away += beast - at + glm::vec3(0.01f, 0, 0);
    }
    if (glm::length(away) < 1e-4f) return false;
    _walker.Push(away);
    return true;
}

void AutoPlayer::Roam() {
    const float now = engine::Time::time();
    PlayerTable& table = PlayerTable::Instance();
    BiteAndEat();
    if (auto* hud = UICanvasControllerInput::Instance;
        hud && Shown(hud->EvolveBtn) && Click(hud->EvolveBtn.get()))
        return;
    // Low health: stand off and let it regenerate, unless something is on the beast anyway.
    const float health = table.maxHp > 0 ? table.hp / table.maxHp : 1.0f;
    if (health < 0.3f) _resting = true;
    if (health > 0.8f) _resting = false;
    const glm::vec3 beast = BotWalker::Beast();
    if (_trace && now >= _nextTrace) {
        _nextTrace = now + 2;
        EnemyAi* b = Prey(25, true);
        EnemyAi* p = Prey(80, false);
        std::fprintf(stderr, "bot %.0f lv=%d hp=%.0f/%.0f at=%.1f,%.1f body=%s prey=%s %s\n", now,
                     int(table.lv), float(table.hp), float(table.maxHp), beast.x, beast.z,
                     b ? b->gameObject()->name().c_str() : "-",
                     p ? (p->gameObject()->name() + " lv" + std::to_string(p->currentEnemyInfo.lv) + " hp" +
                          std::to_string(int(p->currentEnemyInfo.hp)) + " d" +
                          std::to_string(int(Flat(p->transform().position(), beast))))
                             .c_str()
                       : "-",
                     _resting ? "resting" : "");
    }
    // The region of its band (the world places a beast there when it starts): far from it, the beast
    // goes there and only takes what lies on its way.
    engine::Transform* home = SceneCtrl::Instance ? SceneCtrl::Instance->GetBornPoint(table.lv) : nullptr;
    if (!home) return _walker.Release();
    const glm::vec3 point = home->position();
    const float away = Flat(point, beast);
    const bool travelling = away > 110.0f;
    // Far from the region of its band (a new band's region lies across water maybe), or off it with
    // nothing to hunt for a while: the settings panel's way to the birth point, as a player on an
    // island takes it.
    if ((travelling || (away > 60.0f && now - _lastHunt > 8.0f && !_resting) ||
         (away > 15.0f && _walker.stuck())) &&
        Shown(_panels.settingsBtn) && Click(_panels.settingsBtn.get())) {
        _travel = true;
        _walker.Reset();
        return _walker.Release();
    }
    // The choice of prey is made again twice a second (a search of 80 m costs).
    EnemyAi* target = _target ? _target->GetComponent<EnemyAi>() : nullptr;
    if (target &&
        (!target->gameObject()->activeInHierarchy() || (_targetBody != (target->currentEnemyInfo.hp <= 0))))
        target = nullptr;
    if (now >= _nextChoice || !target) {
        _nextChoice = now + 0.5f;
        target = Prey(travelling ? 10.0f : 25.0f, true);
        _targetBody = target != nullptr;
        if (!target && !_resting) target = Prey(travelling ? 15.0f : 80.0f, false, travelling ? 2 : 6);
        _target = target ? target->gameObject() : nullptr;
    }
    // Prey that loses no health for 20 s (out of the bite's reach, the beast standing on it) or a body
    // that is not eaten in that time is left alone for a minute.
    if (target && (target->gameObject() != _watched.get() || target->currentEnemyInfo.hp != _watchedHp)) {
        _watched = target->gameObject();
        _watchedHp = target->currentEnemyInfo.hp;
        _watchedSince = now;
    }
    if (target && now - _watchedSince > 20.0f) {
        _ignored = target->gameObject();
        _ignoredUntil = now + 60.0f;
        _target = nullptr;
        _watched = nullptr;
        target = nullptr;
    }
    if (target) {
        _lastHunt = now;
        const glm::vec3 at = target->transform().position();
        // Onto a body (the eat button shows once the beast touches it); up to live prey.
        if (_targetBody)
            _walker.Toward(at, 0.0f, Flat(at, beast) < 4.0f);
        else
            _walker.Toward(at, 0.5f, Flat(at, beast) < 6.0f);
        return;
    }
    // The beast only regenerates with no live monster in sight: resting, it steps away from those
    // near it and stands, instead of roaming a crowded region where one is always in sight.
    if (_resting) {
        const float sight = OtherSetting::Instance().CanSeeEnemy + 5.0f;
        glm::vec3 from{0};
        for (engine::Collider* c : engine::Physics::OverlapSphere(
                 beast, sight, engine::LayerMask::GetMask({"Enemy"}), engine::QueryTriggers::Collide)) {
            EnemyAi* ai = MonsterOf(c);
            if (!ai || !ai->gameObject()->activeInHierarchy() || ai->currentEnemyInfo.hp <= 0) continue;
            glm::vec3 off = beast - ai->transform().position();
            off.y = 0;
            if (glm::length(off) > 1e-3f) from += glm::normalize(off);
        }
        if (glm::length(from) < 1e-4f) return _walker.Release();
        _walker.Push(from);
        return;
    }
    // Nothing of its level in sight: to the region of its band, then about it.
    if (Flat(point, beast) > 60.0f) {
        _walker.Toward(point, 3.0f);
        return;
    }
    if (now > _wanderUntil || Flat(beast, _wander) < 3.0f) {
        std::uniform_real_distribution<float> d(-45.0f, 45.0f);
        static std::mt19937 random(7);
        _wander = point + glm::vec3(d(random), 0, d(random));
        _wanderUntil = now + 20.0f;
    }
    _walker.Toward(_wander, 3.0f);
}

void AutoPlayer::Fight(int arena) {
    GameObject* root = SceneCtrl::Instance->Arena(arena);
    const glm::vec3 beast = BotWalker::Beast();
    if (DodgeMarkers()) return;
    BiteAndEat();
    const bool beaten = engine::Prefs().GetInt(SceneCtrl::kBossKeys[arena], 0) == 1;
    if (beaten) {
        // Out through the exit portal (its question is answered by Panels); when the way to it is
        // blocked, by the settings panel's way out of an arena.
        if (_walker.stuck() && Shown(_panels.settingsBtn) && Click(_panels.settingsBtn.get())) {
            _travel = true;
            _walker.Reset();
            return _walker.Release();
        }
        BossDoor* exit = nullptr;
        for (BossDoor* door : root->GetComponentsInChildren<BossDoor>())
            if (door->gameObject()->name() == "BigSceneDoor") exit = door;
        if (!exit) return _walker.Release();
        const float now = engine::Time::time();
        const glm::vec3 at = exit->transform().position();
        // The exit opens where the boss fell, around the beast eating it, and asks its question before
        // the defeat counts; the bot says no then, and the portal asks again only when the beast steps
        // in anew: standing in it with no question, the beast steps out through its far side and back.
        if (now < _leaveDoorUntil) {
            _walker.Toward(at + exit->transform().forward() * 6.0f, 0.5f);
            return;
        }
        if (Flat(at, beast) < 2.5f) {
            if (_inDoorSince < 0) _inDoorSince = now;
            if (now - _inDoorSince > 2.0f) {
                _inDoorSince = -1;
                _leaveDoorUntil = now + 2.0f;
            }
        } else {
            _inDoorSince = -1;
        }
        _walker.Toward(at, 0.3f);
        return;
    }
    glm::vec3 bossAt{0};
    float bossHp = 0;
    bool found = false;
    if (BossAI* boss = root->GetComponentInChildren<BossAI>()) {
        bossAt = boss->transform().position();
        bossHp = boss->currentEnemyInfo.hp;
        found = true;
    } else {
        for (EnemyAi* ai : root->GetComponentsInChildren<EnemyAi>())
            if (ai->currentEnemyInfo.enemyType == EnemyType::巨鲲 ||
                ai->currentEnemyInfo.enemyType == EnemyType::九尾) {
                bossAt = ai->transform().position();
                bossHp = ai->currentEnemyInfo.hp;
                found = true;
                break;
            }
    }
    const float now = engine::Time::time();
    if (_trace && now >= _nextTrace) {
        _nextTrace = now + 2;
        std::fprintf(stderr,
                     "bot %.0f arena %d lv=%d hp=%.0f/%.0f at=%.1f,%.1f,%.1f boss=%s hp=%.0f "
                     "at=%.1f,%.1f,%.1f d=%.1f\n",
                     now, arena, int(PlayerTable::Instance().lv), float(PlayerTable::Instance().hp),
                     float(PlayerTable::Instance().maxHp), beast.x, beast.y, beast.z, found ? "yes" : "none",
                     bossHp, bossAt.x, bossAt.y, bossAt.z, Flat(bossAt, beast));
    }
    if (!found) return _walker.Release();
    // Within the bite's reach the beast stays on the boss, facing it, instead of taking the standstill
    // at its flank (its centre is never reached) for a blocked way and stepping aside.
    if (InReach()) {
        _walker.Reset();
        _walker.Push(bossAt - beast);
        return;
    }
    _walker.Toward(bossAt, 0.5f, Flat(bossAt, beast) < 10.0f);
}
