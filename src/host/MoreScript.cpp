/*
 * Passes the button's click on to the bridge, when one exists.
 */
#include "host/MoreScript.h"

#include "host/ADManager.h"

void MoreScript::clickMore() {
    if (ADManager::_instance) ADManager::_instance->more();
}
