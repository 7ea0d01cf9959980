/*
 * Pops a panel in at each enabling and ends the isGod state on closing. Both registered operations
 * end in CloseUserGuide, so the two names behave alike.
 */
#include "menus/UiAni.h"

#include "host/ADManager.h"
#include "platform/object/GameObject.h"
#include "platform/tween/Tween.h"
#include "player/PlayerCtrl.h"

void UiAni::Awake() {
    RegisterOperation("CloseUserGuide", [this] { CloseUserGuide(); });
    RegisterOperation("CloseBtn", [this] { CloseBtn(); });
}

void UiAni::OnEnable() {
    transform().SetLocalScale(glm::vec3(0.1f));
    engine::DOScale(transform(), 1.0f, 0.3f);
}

void UiAni::CloseUserGuide() {
    if (ADManager::_instance) ADManager::_instance->onEvent("closeIntroduce");
    PlayerCtrl::isGod = false;
}

void UiAni::CloseBtn() { CloseUserGuide(); }
