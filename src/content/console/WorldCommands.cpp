/*
 * Console commands that move the beast about the world, trace bus events and read the state of
 * objects. Helpers do the checking: they parse numbers, find objects and reach the world scene,
 * and they throw when something is missing, so a command can use what they return without testing
 * it. Travel ends in MoveBeast, except for arenas, which are entered by publishing an event.
 * Reading goes through a table of named fields, which also supplies the list of names in the error
 * messages.
 */
#include "content/console/WorldCommands.h"

#include <cstdio>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "core/Messenger.h"
#include "creatures/BornPoint.h"
#include "flow/SceneCtrl.h"
#include "platform/console/Console.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerCtrl.h"

using engine::Console;
using engine::GameObject;

namespace {
// Three decimals, as in Num, so values below half a thousandth print as zero.
std::string Vec(glm::vec3 v) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.3f, %.3f, %.3f)", v.x, v.y, v.z);
    return buffer;
}

std::string Num(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", v);
    return buffer;
}

// The whole token must be a number: "1.5m" stops after three of its four characters and is
// refused. A failed conversion leaves `used` at 0, so both cases end in the same message.
float ParseFloat(const std::string& token) {
    std::size_t used = 0;
    float v = 0;
    try {
        v = std::stof(token, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != token.size()) throw std::invalid_argument("not a number: '" + token + "'");
    return v;
}

// Never returns null: a path without an object throws.
GameObject* Require(const std::string& path) {
    GameObject* go = Console::FindAnyByPath(path);
    if (!go) throw std::runtime_error("no object at " + path);
    return go;
}

// Looked up anew at each call, so a command typed outside the world scene gets an error instead of
// a null instance.
SceneCtrl& World() {
    if (!SceneCtrl::Instance) throw std::runtime_error("not in the world scene");
    return *SceneCtrl::Instance;
}

// The height of the solid ground under (x, z), or `fallback` where there is none.
float GroundAt(float x, float z, float fallback) {
    engine::RaycastHit hit;
    // Looks from y 1000 down to y -2000. Triggers are ignored so that an invisible zone is not
    // taken for ground.
    if (engine::Physics::Raycast({x, 1000, z}, {0, -1, 0}, hit, 3000, engine::LayerMask::GetMask({"Terrain"}),
                                 engine::QueryTriggers::Ignore))
        return hit.point.y;
    return fallback;
}

// Puts the beast down at `p` facing `yaw` degrees (its mover is switched off for the jump).
void MoveBeast(glm::vec3 p, float yaw) {
    SceneCtrl& world = World();
    GameObject* beast = world.Player.get();
    if (!beast) throw std::runtime_error("the world has no beast");
    engine::Collider* mover = world.characterController.get();
    // Remembered so that a mover someone else had switched off stays off after the jump. While on,
    // a character controller can override a position set directly on the transform.
    const bool wasOn = mover && mover->enabled();
    if (mover) mover->SetEnabled(false);
    beast->transform().SetPosition(p);
    // Pitch and roll are cleared, so the beast lands upright.
    beast->transform().SetEulerAngles({0, yaw, 0});
    if (wasOn) mover->SetEnabled(true);
}

// Back from an arena to the big world, as the portal back does.
void ShowBigWorld() {
    SceneCtrl& world = World();
    // Nothing to do when the big world is already showing, so callers can call this without
    // checking and the scene is not set up twice.
    if (world.BigScene && world.BigScene->activeSelf()) return;
    // Cleared before the scene is set up, so whatever reads the setting from then on finds the
    // beast outside the boss rooms.
    engine::Prefs().SetInt("InBossRoom", 0);
    world.InitScene(true);
    if (!world.skyboxMate.empty()) engine::RenderSettings::skybox = world.skyboxMate[0];
}

void Teleport(const Console::Args& a) {
    if (a.size() != 4) throw std::invalid_argument("usage: teleport X Y Z (Y may be 'ground')");
    const float x = ParseFloat(a[1]), z = ParseFloat(a[3]);
    // The extra 0.1 sets the beast just above the surface rather than in it: ground at 12.4 gives
    // 12.5. Where there is no terrain, "ground" means 0.1.
    const float y = a[2] == "ground" ? GroundAt(x, z, 0) + 0.1f : ParseFloat(a[2]);
    // Keeps the present heading. With no beast the yaw is 0, and MoveBeast then reports the
    // missing beast.
    MoveBeast({x, y, z}, World().Player ? World().Player->transform().eulerAngles().y : 0);
}

// Tries the name as an arena digit, then as a region, then as a portal, and stops at the first
// match. Usage is checked before the world is looked up, so a malformed command gets the usage
// text in other scenes too.
void Goto(const Console::Args& a) {
    if (a.size() != 2)
        throw std::invalid_argument(
            "usage: goto REGION|ARENA|PORTAL (XLY ... WLY, 0 to 4, DesertSceneDoor ...)");
    SceneCtrl& world = World();
    const std::string& name = a[1];
    // Exactly one character from 0 to 4: '3' - '0' gives 3, while "12" goes on to the name
    // searches. The move itself is left to whoever listens for the event.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '4') {
        Messenger::Broadcast<int>("EnterBossScene", name[0] - '0');
        return;
    }
    for (BornPoint* point : world.BornPoints()) {
        // A region is known by its point's parent, so only points named "BornPoint" count, and one
        // without a parent gets an empty code.
        if (!point || point->gameObject()->name() != "BornPoint") continue;
        const std::string code =
            point->transform().parent() ? point->transform().parent()->gameObject().name() : "";
        if (code != name) continue;
        // The big world has to be showing before the ground is measured, or the ray could miss its
        // terrain. If it does miss, the point's own height is used.
        ShowBigWorld();
        const glm::vec3 p = point->transform().position();
        MoveBeast({p.x, GroundAt(p.x, p.z, p.y) + 0.1f, p.z}, 0);
        return;
    }
    for (int i = 0; i < SceneCtrl::kArenaCount; ++i) {
        GameObject* door = world.Door(i);
        if (!door || door->name() != name) continue;
        ShowBigWorld();
        // In front of the gate, looking at it.
        const glm::vec3 front = door->transform().forward();
        // A gate at x 100 facing along +x puts the beast at x 114.
        const glm::vec3 p = door->transform().position() + front * 14.0f;
        // Half a turn from the gate's own heading makes the beast face it: a gate at 90 degrees
        // gives 270.
        MoveBeast({p.x, GroundAt(p.x, p.z, p.y) + 0.1f, p.z}, door->transform().eulerAngles().y + 180);
        return;
    }
    throw std::runtime_error("no region, arena or portal named " + name);
}

void Trace(const Console::Args& a) {
    if (a.size() != 3 || a[1] != "events" || (a[2] != "on" && a[2] != "off"))
        throw std::invalid_argument("usage: trace events on|off");
    // An empty tracer switches tracing off.
    if (a[2] == "off") return Messenger::SetTracer({});
    Messenger::SetTracer([](std::string_view event, const std::vector<std::string>& args) {
        // The tracer stays on the bus until it is replaced and may outlive the console, so it
        // checks for one at each event instead of holding a reference.
        if (!Console::HasCurrent()) return;
        std::string line = "event " + std::string(event);
        for (const auto& arg : args) line += " " + arg;
        Console::Current().Print(line);
    });
}

// Fields `get` reads: from the object, its components, or the process-wide beast flags.
using Field = std::function<std::string(GameObject&)>;
// The table is built once, but its readers run on each request, so values are current. Several
// ignore the object and report shared state; `get` still needs an existing path for those.
const std::map<std::string, Field>& Fields() {
    static const std::map<std::string, Field> fields = {
        {"active", [](GameObject& go) { return std::to_string(go.activeInHierarchy() ? 1 : 0); }},
        {"activeSelf", [](GameObject& go) { return std::to_string(go.activeSelf() ? 1 : 0); }},
        {"position", [](GameObject& go) { return Vec(go.transform().position()); }},
        {"scale", [](GameObject& go) { return Vec(go.transform().localScale()); }},
        {"isGod", [](GameObject&) { return std::string(PlayerCtrl::isGod ? "true" : "false"); }},
        {"canMove", [](GameObject&) { return std::string(PlayerCtrl::canMove ? "true" : "false"); }},
        {"isDie", [](GameObject&) { return std::string(PlayerCtrl::isDie ? "true" : "false"); }},
        {"text",
         [](GameObject& go) {
             auto* t = go.GetComponent<engine::Text>();
             if (!t) throw std::runtime_error("no Text on " + go.name());
             return t->text();
         }},
        {"fillAmount",
         [](GameObject& go) {
             auto* i = go.GetComponent<engine::Image>();
             if (!i) throw std::runtime_error("no Image on " + go.name());
             return Num(i->fillAmount);
         }},
        {"v", [](GameObject&) { return Num(World().v); }},
        {"Speed", [](GameObject&) { return Num(World().Speed); }},
        {"exposure", [](GameObject&) { return Num(World().SkyExposure()); }},
        {"sky",
         [](GameObject&) {
             // Gives the position of the current sky in the world's list, or -1 when the sky in
             // use is not from that list.
             const auto& mats = World().skyboxMate;
             for (std::size_t i = 0; i < mats.size(); ++i)
                 if (mats[i] == engine::RenderSettings::skybox) return std::to_string(i);
             return std::string("-1");
         }},
        {"lightColor",
         [](GameObject&) {
             // Prints red, green and blue without the alpha, or "none" when there is no light.
             engine::Light* light = World().dirLight.get();
             return light ? Vec(glm::vec3(light->color)) : std::string("none");
         }},
    };
    return fields;
}

// The names are gathered first because both usage errors list them; being a map's keys, they come
// out sorted.
void Get(const Console::Args& a) {
    std::string names;
    for (const auto& [name, field] : Fields()) names += (names.empty() ? "" : ", ") + name;
    if (a.size() != 3) throw std::invalid_argument("usage: get PATH FIELD (fields: " + names + ")");
    // The field is checked before the path, so with both wrong the field is reported.
    auto it = Fields().find(a[2]);
    if (it == Fields().end())
        throw std::invalid_argument("unknown field " + a[2] + " (fields: " + names + ")");
    Console::Current().Print(a[2] + " " + it->second(*Require(a[1])));
}
}  // namespace

// Needs a current console, since the commands are registered on that one.
void RegisterWorldConsoleCommands() {
    Console& c = Console::Current();
    c.Register("teleport", "teleport X Y Z (puts the beast there; Y 'ground' stands it on the ground)",
               Teleport);
    c.Register("goto",
               "goto NAME (a region XLY JXHA ZHD HKPY FYP SSY PYG WLY, an arena 0 to 4, or a portal "
               "DesertSceneDoor ...)",
               Goto);
    c.Register("trace", "trace events on|off (prints every event published on the bus with its arguments)",
               Trace);
    c.Register("text", "text PATH (the label's text)", [](const Console::Args& a) {
        if (a.size() != 2) throw std::invalid_argument("usage: text PATH");
        GameObject* go = Require(a[1]);
        auto* t = go->GetComponent<engine::Text>();
        // A label on the object itself wins; otherwise its children are searched, inactive ones
        // included, so hidden panels can be read too.
        if (!t) t = go->GetComponentInChildren<engine::Text>(true);
        if (!t) throw std::runtime_error("no Text at " + a[1]);
        Console::Current().Print("text " + t->text());
    });
    c.Register("pos", "pos PATH (the object's world position)", [](const Console::Args& a) {
        if (a.size() != 2) throw std::invalid_argument("usage: pos PATH");
        Console::Current().Print("pos " + Vec(Require(a[1])->transform().position()));
    });
    c.Register("get",
               "get PATH FIELD (active, position, isGod, canMove, isDie, text, fillAmount, v, Speed, "
               "exposure, sky, ...)",
               Get);
}
