/*
 * Adds three commands for driving the game by hand: one publishes an event on the message bus, the
 * other two press interface objects found by path. For an event, each word is parsed into a typed
 * value, and the types found at run time choose the matching typed broadcast. The two kinds of
 * press differ: "click" calls the button directly, while "tap" queues pointer input that goes
 * through normal hit testing. Wrong usage and failed lookups are thrown as exceptions with a
 * readable message.
 */
#include "content/console/ConsoleCommands.h"

#include <glm/glm.hpp>
#include <stdexcept>
#include <string>
#include <variant>

#include "core/Messenger.h"
#include "platform/console/Console.h"
#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/render/Canvas2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace {
// A console argument with its type: "int:3", "float:2.5", "bool:true", "string:abc", "vec3:1,2,3";
// untyped values are taken as bool (true/false), int, float (with '.' or 'e') or else string.
using Arg = std::variant<int, float, bool, std::string, glm::vec3>;

// Splits at the first colon only, so "string:a:b" gives the text "a:b". Text with a colon of its
// own needs that prefix, since "a:b" alone is refused as an unknown type.
Arg ParseArg(const std::string& token) {
    auto colon = token.find(':');
    std::string type = colon == std::string::npos ? "" : token.substr(0, colon);
    std::string value = colon == std::string::npos ? token : token.substr(colon + 1);
    // The number has to use up the whole value: stoi reads 2 from "2.5" and stops, and the length
    // check rejects it, which lets an untyped "2.5" go on to the float attempt.
    auto asInt = [&] {
        std::size_t used = 0;
        int v = std::stoi(value, &used);
        if (used != value.size()) throw std::invalid_argument("");
        return v;
    };
    auto asFloat = [&] {
        std::size_t used = 0;
        float v = std::stof(value, &used);
        if (used != value.size()) throw std::invalid_argument("");
        return v;
    };
    // A typed value never falls back to another type: whatever goes wrong in here becomes one
    // message naming the whole token.
    try {
        if (type == "int") return asInt();
        if (type == "float") return asFloat();
        if (type == "bool") {
            if (value == "true" || value == "1") return true;
            if (value == "false" || value == "0") return false;
            throw std::invalid_argument("");
        }
        if (type == "string") return value;
        if (type == "vec3") {
            glm::vec3 v;
            char extra;
            // The extra %c catches trailing text: "1,2,3" converts three items, "1,2,3x" four, and
            // "1,2" two, so only exactly three pass.
            if (std::sscanf(value.c_str(), "%f,%f,%f%c", &v.x, &v.y, &v.z, &extra) != 3)
                throw std::invalid_argument("");
            return v;
        }
        if (!type.empty()) throw std::invalid_argument("");
    } catch (const std::exception&) {
        throw std::invalid_argument("bad argument '" + token + "' (types: int, float, bool, string, vec3)");
    }
    // Without a type the narrowest reading wins. "1" becomes an int, not a bool, and 3000000000,
    // too large for a 32-bit int, ends as a float.
    if (value == "true") return true;
    if (value == "false") return false;
    try {
        // Failure here is expected and only means that the next reading is tried.
        return asInt();
    } catch (...) {
    }
    try {
        return asFloat();
    } catch (...) {
    }
    return value;
}

// Turns run-time types into template arguments: visit calls the lambda with the value held, and
// decay strips const and reference so that an int is broadcast as int. That makes int:3 and
// float:3 different broadcasts. Takes at most two arguments; the command checks this first.
void Publish(const std::string& event, const std::vector<Arg>& args) {
    if (args.empty()) return Messenger::Broadcast(event);
    if (args.size() == 1)
        return std::visit([&](auto& a) { Messenger::Broadcast<std::decay_t<decltype(a)>>(event, a); },
                          args[0]);
    std::visit(
        [&](auto& a, auto& b) {
            Messenger::Broadcast<std::decay_t<decltype(a)>, std::decay_t<decltype(b)>>(event, a, b);
        },
        args[0], args[1]);
}
}  // namespace

void RegisterGameConsoleCommands() {
    engine::Console::Current().Register(
        "publish",
        "publish EVENT [ARG [ARG]] (ARG: 3, 2.5, true, text, or typed int:3 float:2 bool:1 vec3:1,2,3)",
        [](const engine::Console::Args& a) {
            // The first entry is the command's own name, so two to four entries mean an event with
            // none, one or two arguments.
            if (a.size() < 2 || a.size() > 4) throw std::invalid_argument("usage: publish EVENT [ARG [ARG]]");
            std::vector<Arg> args;
            for (std::size_t i = 2; i < a.size(); ++i) args.push_back(ParseArg(a[i]));
            Publish(a[1], args);
        });
    // Clicks as a player would: a hidden, disabled or greyed-out button refuses.
    engine::Console::Current().Register("click", "click PATH (presses the Button at the object path)",
                                        [](const engine::Console::Args& a) {
                                            if (a.size() != 2)
                                                throw std::invalid_argument("usage: click PATH");
                                            engine::GameObject* go = engine::Console::FindAnyByPath(a[1]);
                                            if (!go) throw std::runtime_error("no object at " + a[1]);
                                            auto* button = go->GetComponent<engine::Button>();
                                            if (!button) throw std::runtime_error("no Button on " + a[1]);
                                            // Press reports a refusal by returning false, which is
                                            // raised as an error so that it does not pass for a
                                            // click.
                                            if (!button->Press())
                                                throw std::runtime_error(a[1] + " is not interactable");
                                        });
    // Taps as a finger would: a mouse press and release at the centre of the object's rectangle,
    // which reach whatever is on top there (a covering panel or fade takes them instead).
    engine::Console::Current().Register(
        "tap", "tap PATH (a pointer press and release at the centre of the object's rectangle)",
        [](const engine::Console::Args& a) {
            if (a.size() != 2) throw std::invalid_argument("usage: tap PATH");
            engine::GameObject* go = engine::Console::FindAnyByPath(a[1]);
            if (!go) throw std::runtime_error("no object at " + a[1]);
            auto* rect = go->GetComponent<engine::RectTransform>();
            if (!rect) throw std::runtime_error("no RectTransform on " + a[1]);
            glm::vec2 centre(0);
            // A quarter of each of the four corners adds up to the middle: corners from (0, 0) to
            // (100, 40) give (50, 20). On a canvas 720 high the flip below makes that (50, 700).
            for (const glm::vec2& corner : rect->GetWorldCorners()) centre += corner * 0.25f;
            // Pointer positions are window pixels with y down; the interface's y is up.
            engine::InputEvent e;
            e.button = engine::MouseButton::Left;
            e.position = {centre.x, float(engine::Canvas().Size().y) - centre.y};
            e.type = engine::InputEventType::MouseDown;
            // Queued rather than handled at once, press before release and at the same position,
            // so that the pair counts as one tap.
            engine::Input::Queue(e);
            e.type = engine::InputEventType::MouseUp;
            engine::Input::Queue(e);
        });
}
