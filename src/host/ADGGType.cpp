/*
 * Hides its object when the ad level is 0. OnEnable defers the check through the scheduler, whose
 * callback does nothing if the component has gone.
 */
#include "host/ADGGType.h"

#include "host/ADManager.h"
#include "platform/object/GameObject.h"
#include "platform/time/Scheduler.h"

namespace {
constexpr float kCheckDelay = 0.01f;
}

void ADGGType::OnEnable() {
    engine::Ref<ADGGType> self(this);
    engine::Scheduler::Current().After(kCheckDelay, [self] {
        if (ADGGType* c = self.get()) c->Check();
    });
}

void ADGGType::Check() {
    if (ADManager::ggtype == 0) gameObject()->SetActive(false);
}
