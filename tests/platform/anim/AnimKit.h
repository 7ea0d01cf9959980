// A small model's controller and an event recorder shared by the animation tests.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"

namespace animkit {

// Clips: Idle_1 2 s loop, Walk_1 1 s loop (steps at 0.25 and 0.75), Run_1 0.5 s loop (a step at 0.5),
// Atk_1 1 s (AttackEvent at 0.5 s, AttackOverEvent at the end), Die 1.5 s.
// "Blend Tree" on "Speed": Idle_1 at 0, Walk_1 at 2, Run_1 at 6.
inline std::shared_ptr<engine::AnimatorController> Beast() {
    auto c = std::make_shared<engine::AnimatorController>("beast");
    c->AddClip("Idle_1", 2.0f, true);
    c->AddClip("Walk_1", 1.0f, true)
        .AddEventNormalized(0.25f, "PlayRunSound")
        .AddEventNormalized(0.75f, "PlayRunSound");
    c->AddClip("Run_1", 0.5f, true).AddEventNormalized(0.5f, "PlayRunSound");
    c->AddClip("Atk_1", 1.0f).AddEvent(0.5f, "AttackEvent").AddEventNormalized(1.0f, "AttackOverEvent");
    c->AddClip("Die", 1.5f);
    c->AddState("Idle_1");
    c->AddBlendTree("Blend Tree", "Speed", {{"Idle_1", 0}, {"Walk_1", 2}, {"Run_1", 6}});
    c->AddState("Walk_1");
    c->AddState("Run_1");
    c->AddState("Atk_1");
    c->AddState("Die");
    c->AddFloat("Speed");
    c->AddBool("isRun");
    c->AddBool("Die");
    return c;
}

// Registers operations on its object and logs each call with the frame it came in.
struct Recorder : engine::Component {
    std::vector<std::pair<std::string, long>> log;
    std::map<std::string, std::function<void()>> then;  // extra work of a handler
    void Listen(const std::string& name) {
        RegisterOperation(name, std::function<void()>([this, name] {
                              log.emplace_back(name, engine::Time::frameCount());
                              if (auto it = then.find(name); it != then.end()) it->second();
                          }));
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& e : log) out.push_back(e.first);
        return out;
    }
};

}  // namespace animkit
