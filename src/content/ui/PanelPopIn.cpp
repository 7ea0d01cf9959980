/*
 * Resetting the scale before the tween makes a reopened panel replay its whole growth.
 */
#include "content/ui/PanelPopIn.h"

#include "platform/object/GameObject.h"
#include "platform/tween/Tween.h"

void PanelPopIn::OnEnable() {
    transform().SetLocalScale(glm::vec3(from));
    engine::DOScale(transform(), glm::vec3(1), seconds);
}
