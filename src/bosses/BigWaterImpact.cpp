/*
 * Waits for the "Skill2" message, then activates the burst object and places this group at the
 * position received; without a burst assigned, SetFree does nothing but the group still moves.
 */
#include "bosses/BigWaterImpact.h"

#include "bosses/WaterImpact.h"
#include "core/Messenger.h"

void BigWaterImpact::Start() {
    Messenger::AddListener<glm::vec3>("Skill2",
                                      CallBackDelegate::Callback<glm::vec3>::For(this, [this](glm::vec3 p) {
                                          SetFree(true);
                                          transform().SetPosition(p);
                                      }));
}

void BigWaterImpact::SetFree(bool isSetFree) {
    if (WaterImpact* burst = waterImpact.get()) burst->gameObject()->SetActive(isSetFree);
}
