#pragma once
// AutoPlayer: the autoplay bot (`eggborn --bot`). It plays a whole game as a player would: draws and
// hatches an egg, walks to monsters of its level and bites them, eats the bodies, takes each level-up
// and a card (the dearest it can pay for, else the free one), evolves when it may, follows the
// regions' level bands, enters each boss arena once its level is the boss's recommended level, fights
// the boss (stepping off its ground markers), eats it, walks out through the exit portal, revives
// after a death, and stops at the win panel.
//
// Contract
// - It plays only through the player's controls: the on-screen stick and hold buttons, the action
//   buttons (PlayerActions) and the panels' buttons (Button::Press, which refuses hidden or disabled
//   ones). It reads the world (the record, positions, health, layers, shown panels) to decide and
//   never writes game state. Rewarded videos (revival) are taken as a player may take them.
// - It runs as an engine system before the frame's updates, so its input reaches this frame.
// - It reports through BotReport: a line at every level, rank, death, arena, boss and every game
//   minute; at the goal (or when the hours run out) the chart, then the game quits with 0 (goal
//   reached) or 3 (gave up).
#include <array>
#include <chrono>
#include <string>

#include "bot/BotOptions.h"
#include "bot/BotReport.h"
#include "bot/BotWalker.h"
#include "platform/engine/Engine.h"
#include "platform/object/GameObject.h"

namespace engine {
class Button;
}
class BossFightPanel;
class ChallengePanel;
class EnemyAi;
struct EnemyInfo;
class LevelUpPanel;
class PropSelectPanel;
class RoleSelectPanel;
class SceneCtrl;
class SettingPanel;

class AutoPlayer final : public engine::EngineSystem {
  public:
    // Adds the bot to `engine` (throws std::runtime_error when the report cannot be written).
    static AutoPlayer& Install(engine::Engine& engine, const BotOptions& options, unsigned seed);

    AutoPlayer(engine::Engine& engine, BotOptions options, unsigned seed);
    int order() const override { return -40; }  // after input, console and host callbacks
    void EarlyUpdate() override;

    const BotReport& report() const { return _report; }

    // The beast, trading a bite for a blow, would kill the monster with half its health left.
    static bool Beatable(const EnemyInfo& e);

  private:
    using Clock = std::chrono::steady_clock;
    void Play();
    double Wall() const;
    void StartScreen();
    void World();
    // Answers the open panel, if any; true while one is open (the beast then stands).
    bool Panels();
    bool Click(engine::Button* button);
    void ChooseCard();
    void ChooseBeast();
    void Roam();
    void Fight(int arena);
    // Bites what the bite would reach, eats what the eat button offers; true when it pressed.
    bool BiteAndEat();
    // Something to bite (a monster, a boss, an egg) lies within the bite's reach.
    bool InReach() const;
    // The nearest body to eat, or live prey from `below` levels under the beast's to two above it
    // (to five above, a beatable one, when none is nearer), within `radius` metres.
    EnemyAi* Prey(float radius, bool bodies, int below = 100) const;
    bool DodgeMarkers();
    int Arena() const;
    int WantedBoss() const;
    void Note(const std::string& event, const std::string& boss = "");
    void Finish(bool reached);
    std::string Region() const;

    struct PanelRefs {
        const SceneCtrl* world = nullptr;
        engine::Ref<LevelUpPanel> levelUp;
        engine::Ref<PropSelectPanel> cards;
        engine::Ref<RoleSelectPanel> beasts;
        engine::Ref<BossFightPanel> offer;
        engine::Ref<ChallengePanel> list;
        engine::Ref<engine::Button> challenge;
        engine::Ref<SettingPanel> settings;
        engine::Ref<engine::Button> settingsBtn;
    };

    engine::Engine& _engine;
    PanelRefs _panels;
    Clock::time_point _launch = Clock::now();
    double _ownSeconds = 0;  // real time spent deciding
    BotOptions _options;
    BotReport _report;
    BotWalker _walker;
    float _nextClick = 0;
    float _nextAttack = 0, _nextEat = 0;
    float _nextMinute = 60;
    int _lastLevel = -1, _lastRank = -1, _lastArena = -1;
    int _deaths = 0;
    bool _dead = false;
    bool _finished = false;
    bool _started = false;
    bool _trace = false;  // EGGBORN_BOT_TRACE: a line of what the bot sees every 2 s on stderr
    float _nextTrace = 0;
    std::array<int, 5> _bossDeaths{};
    std::array<bool, 5> _bossBeaten{};
    engine::Ref<engine::GameObject> _target;
    bool _targetBody = false;
    engine::Ref<engine::GameObject> _watched, _ignored;
    float _watchedHp = 0, _watchedSince = 0, _ignoredUntil = 0;
    float _nextChoice = 0;
    bool _evolving = false;
    float _lastHunt = 0;
    bool _travel = false;  // the settings panel was opened to take its way to the birth point
    glm::vec3 _wander{0};
    float _wanderUntil = -1;
    bool _resting = false;
    float _inDoorSince = -1, _leaveDoorUntil = -1;  // standing in an arena's exit portal
};
