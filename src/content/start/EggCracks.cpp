#include "content/start/EggCracks.h"

#include "content/start/HatchClimax.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"
#include "progression/EggAnimation.h"

float EggCracks::Progress() const {
    const EggAnimation* anim = animation.get();
    const float duration = anim && anim->duration > 0 ? anim->duration : 1.0f;
    return _time / duration;
}

void EggCracks::ShowStages(int count) {
    for (std::size_t i = 0; i < stages.size(); ++i)
        if (engine::GameObject* s = stages[i].get()) s->SetActive(int(i) < count);
}

void EggCracks::Update() {
    const EggAnimation* anim = animation.get();
    _playing = anim && anim->isPlaying();
    if (!_playing) {
        if (_time > 0) {  // cleared once after a hatching
            _time = 0;
            ShowStages(0);
        }
        return;
    }
    _time += engine::Time::deltaTime();
    const float p = Progress();
    ShowStages(p > 0.85f ? 3 : p > 0.55f ? 2 : p > 0.25f ? 1 : 0);
}

void EggCracks::OnDisable() {
    // Taken away at the end of its hatching: it breaks open.
    if (_time > 0 && Progress() > 0.9f)
        if (HatchClimax* c = climax.get())
            c->Burst(transform().position() + glm::vec3(0, height * 0.5f, 0), height, shell);
    // The cracks go with the display; they are cleared when it next shows (activating objects while
    // the engine takes this one away is queued behind it and would show them again).
    _time = 1e-6f;
}
