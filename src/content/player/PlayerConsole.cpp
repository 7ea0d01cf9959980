/*
 * Console commands that drive the player's beast from text: `input` moves the stick, the look and
 * held buttons, `press` fires one action, `beast` prints or replaces the beast, and `grow` raises
 * a new one by running `beast` and `pref set` lines through the console. Argument 0 is the
 * command's own name, so the size checks count it. Handlers report bad input or a refused step by
 * throwing, with the usage or the reason as the message.
 */
#include "content/player/PlayerConsole.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "core/TimeManager.h"
#include "platform/console/Console.h"
#include "platform/input/Input.h"
#include "player/InputState.h"
#include "player/PlayerActions.h"
#include "progression/LevelTable.h"
#include "progression/PlayerTable.h"

namespace {
// Takes a number only if the whole word is one: stof stops at the first foreign character, so
// "1.5x" uses 3 of 4 characters and is refused. Infinities, NaN and values out of range are
// refused too.
float Number(const std::string& s) {
    std::size_t used = 0;
    float v = 0;
    try {
        v = std::stof(s, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != s.size() || !std::isfinite(v)) throw std::invalid_argument("not a number: " + s);
    return v;
}

// Turns the optional result of the lookup into an error that lists the names, so callers can use
// the action directly.
Action ActionNamed(const std::string& name) {
    if (auto a = PlayerActions::FromName(name)) return *a;
    throw std::invalid_argument("no action " + name + " (Attack, Eat, Skill, Run, Evolve, Jump, Interact)");
}

// Each stick command counts, so a release scheduled by an earlier one leaves a later one alone.
unsigned gMoveSerial = 0;

void InputCommand(const engine::Console::Args& a) {
    const std::string usage = "usage: input move X Y [SECONDS] | input look X Y | input hold NAME 0|1";
    if (a.size() < 2) throw std::invalid_argument(usage);
    if (a[1] == "move" && (a.size() == 4 || a.size() == 5)) {
        glm::vec2 v{Number(a[2]), Number(a[3])};
        if (std::abs(v.x) > 1 || std::abs(v.y) > 1) throw std::invalid_argument("stick values lie in -1..1");
        // Each axis may reach 1, but the stick moves in a circle: `1 1` is accepted and becomes
        // about 0.71 0.71.
        if (glm::length(v) > 1) v = glm::normalize(v);
        InputState::SetTouchMove(v);
        const unsigned serial = ++gMoveSerial;
        if (a.size() == 5) {
            const float seconds = Number(a[4]);
            if (seconds < 0) throw std::invalid_argument("SECONDS must not be negative");
            // Lets go of the stick after the delay unless a newer move has raised the serial.
            // After `move 1 0 5` and then `move 0 1`, the first release finds 1 against 2 and does
            // nothing. Without SECONDS no release is scheduled, and `move 0 0` lets go.
            TimeManager::DelayCallBack(seconds, [serial] {
                if (serial == gMoveSerial) InputState::SetTouchMove({0, 0});
            });
        }
        return;
    }
    if (a[1] == "look" && a.size() == 4) {
        // Looking goes through the live instance, unlike the static touch move above, so it needs
        // a beast in the scene.
        if (!InputState::Instance) throw std::runtime_error("no beast in this scene");
        InputState::Instance->AddLook({Number(a[2]), Number(a[3])});
        return;
    }
    if (a[1] == "hold" && a.size() == 4) {
        if (a[3] != "0" && a[3] != "1") throw std::invalid_argument("hold takes 0 or 1");
        engine::Input::SetVirtualAction(ActionNamed(a[2]), a[3] == "1");
        return;
    }
    throw std::invalid_argument(usage);
}

void BeastCommand(const engine::Console::Args& a) {
    PlayerTable& table = PlayerTable::Instance();
    if (a.size() == 3) {
        // Read as floats so that fractions can be refused instead of cut off: 1.5 would find pool
        // 1, but fails the comparison with its floor.
        const float rank = Number(a[1]), index = Number(a[2]);
        const MonsterPool* pool = table.PoolOf(static_cast<int>(rank));
        if (!pool || rank != std::floor(rank)) throw std::invalid_argument("RANK is 0 to 5");
        // The cast to int further down relies on this check: a pool of three beasts takes 0, 1 or
        // 2.
        if (index < 0 || index != std::floor(index) || index >= static_cast<float>(pool->Monsters.size()))
            throw std::invalid_argument("INDEX is 0 to " + std::to_string(pool->Monsters.size() - 1));
        table.stateType = static_cast<int>(rank);
        table.InitPlayerData(static_cast<int>(rank), static_cast<int>(index));
        table.isHaveRole = 1;
        return;
    }
    if (a.size() != 1) throw std::invalid_argument("usage: beast [RANK INDEX]");
    char line[320];
    // The casts give each format its exact argument type, whatever types the table's fields have,
    // since a variadic call doesn't convert them to fit.
    std::snprintf(line, sizeof line,
                  "%s %s lv=%d hp=%.1f/%.1f atk=%.1f def=%.1f exp=%.1f/%.1f coin=%d speed=%.2f",
                  table.monsterName().c_str(), table.classInfo().c_str(), int(table.lv), float(table.hp),
                  float(table.maxHp), float(table.atkValue), float(table.def), float(table.exp),
                  float(table.maxExp), int(table.coin), float(table.runSpeed));
    engine::Console::Current().Print(line);
}
// The beast a player has at LEVEL: hatched from rank 0's pool, every level's row of the level table
// added as it is reached, and at each tenth level the evolution stacks the next rank's beast on top
// (what the growth sequence does through `beast RANK INDEX`). PICKS are the beasts of ranks 0.. in
// their pools (0, each pool's common beast, where not given).
void GrowCommand(const engine::Console::Args& a) {
    if (a.size() < 2 || a.size() > 8) throw std::invalid_argument("usage: grow LEVEL [PICK0 .. PICK5]");
    const int level = std::stoi(a[1]);
    if (level < 1) throw std::invalid_argument("grow: LEVEL from 1");
    // The pick for rank r is argument r + 2: in `grow 25 1 0 2`, rank 0 takes beast 1, rank 1
    // beast 0 and rank 2 beast 2.
    auto pick = [&](int rank) { return std::size_t(rank) + 2 < a.size() ? a[std::size_t(rank) + 2] : "0"; };
    auto& console = engine::Console::Current();
    // The steps run as console lines, so their failures are noticed by comparing this count with
    // the one at the end.
    const int errors = console.errors();
    auto run = [&](const std::string& line) { console.Execute(line); };
    auto setFloat = [&](const char* key, float v) {
        char line[96];
        std::snprintf(line, sizeof line, "pref set %s float %.3f", key, v);
        run(line);
    };
    // Clears the marks of the present beast before hatching; the `beast` line then sets isHaveRole
    // to 1 again.
    run("pref set isHaveRole int 0");
    run("pref set stateType int 0");
    run("beast 0 " + pick(0));
    PlayerTable& t = PlayerTable::Instance();
    // The hatched beast is level 1 as it stands, so rows are added from level 2 and `grow 1` adds
    // none.
    for (int lv = 2; lv <= level; ++lv) {
        const auto row = LevelTable::Row(lv);
        // A level without a row is passed over whole: lv is not written and no evolution happens
        // there.
        if (!row) continue;
        setFloat("maxHp", t.maxHp + row->hp);
        // Must follow the maxHp line: it reads the raised maximum back from the table and fills
        // the beast's health up to it.
        setFloat("hp", t.maxHp);
        setFloat("hpReceiveRate", t.hpReceiveRate + row->hpReceiveRate);
        setFloat("atkValue", t.atkValue + row->atk);
        setFloat("def", t.def + row->def);
        // Replaces the old value, where the stats above add to theirs.
        setFloat("maxExp", row->maxExp);
        run("pref set lv int " + std::to_string(lv));
        // Evolution comes after the level's own row: level 10 brings rank 1, 20 rank 2 and 50 rank
        // 5. At 60 the rank would be 6, past the last pool, so the beast keeps its form.
        const int rank = lv / 10;
        if (lv % 10 == 0 && rank <= 5) {
            run("pref set stateType int " + std::to_string(rank));
            run("beast " + std::to_string(rank) + " " + pick(rank));
        }
    }
    if (console.errors() != errors) throw std::runtime_error("a step of the growth failed");
}
}  // namespace

void RegisterPlayerConsoleCommands() {
    auto& console = engine::Console::Current();
    console.Register("beast",
                     "beast [RANK INDEX] (print the beast, or make it beast INDEX of rank RANK's pool)",
                     BeastCommand);
    console.Register("grow", "grow LEVEL [PICK0 .. PICK5] (a new beast grown to LEVEL as a player's is)",
                     GrowCommand);
    console.Register("input", "input move X Y [SECONDS] | input look X Y | input hold NAME 0|1",
                     InputCommand);
    console.Register("press", "press NAME (Attack, Eat, Skill, Run, Evolve: the action button)",
                     [](const engine::Console::Args& a) {
                         if (a.size() != 2) throw std::invalid_argument("usage: press NAME");
                         const Action action = ActionNamed(a[1]);
                         // Checked apart from the press, so a button that isn't there gives a
                         // different message from one that refuses.
                         if (!PlayerActions::IsBound(action))
                             throw std::runtime_error("no " + a[1] + " button here");
                         // This call does the pressing; its result tells whether the action was
                         // accepted.
                         if (!PlayerActions::PressAction(action)) throw std::runtime_error(a[1] + " refused");
                     });
}
