/*
 * Turns the sky and switches the egg models, two jobs that share no state.
 */
#include "progression/HatchEgg.h"

#include "platform/render/Material.h"
#include "platform/time/Time.h"

void HatchEgg::FixedUpdate() {
    v += engine::Time::fixedDeltaTime();
    // Restarts at 0 instead of subtracting 360, so any overshoot is dropped.
    if (v >= 360.0f) v = 0.0f;
    if (skybox) skybox->SetFloat("_Rotation", v);
}

void HatchEgg::ShowEgg(int index) {
    for (std::size_t i = 0; i < Eggs.size(); ++i)
        if (engine::GameObject* egg = Eggs[i].get()) egg->SetActive(static_cast<int>(i) == index);
}

void HatchEgg::ShowOrNot(bool isShow) {
    for (auto& e : Eggs)
        if (engine::GameObject* egg = e.get()) egg->SetActive(isShow);
}
