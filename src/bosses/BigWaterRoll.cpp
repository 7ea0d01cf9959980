/*
 * Answers "Skill1" by activating the tornadoes, moving the group to the position received and
 * scheduling one delayed turn of the whole group. SetFree(false) hides them and schedules nothing.
 */
#include "bosses/BigWaterRoll.h"

#include "bosses/WaterRoll.h"
#include "core/Messenger.h"
#include "core/TimeManager.h"
#include "platform/tween/Tween.h"

void BigWaterRoll::Start() {
    Messenger::AddListener<glm::vec3>("Skill1",
                                      CallBackDelegate::Callback<glm::vec3>::For(this, [this](glm::vec3 p) {
                                          SetFree(true);
                                          transform().SetPosition(p);
                                      }));
}

void BigWaterRoll::SetFree(bool isSetFree) {
    for (auto& roll : waterRolls)
        if (WaterRoll* r = roll.get()) r->gameObject()->SetActive(isSetFree);
    if (!isSetFree) return;
    // The callback resolves this reference again after the delay and gives up if the group no
    // longer exists.
    engine::Ref<BigWaterRoll> self(this);
    TimeManager::DelayCallBack(
        4,
        [self] {
            BigWaterRoll* group = self.get();
            if (!group) return;
            // Read when the delay ends, so turns add up: 0 to 90 degrees, then 90 to 180 next
            // time.
            const glm::vec3 e = group->transform().localEulerAngles();
            engine::DOLocalRotate(group->transform(), e + glm::vec3(0, group->tweenTurn, 0),
                                  group->tweenTime);
        },
        self);
}
