/*
 * Writes the label afresh from the player record on each enable.
 */
#include "content/start/BeastNamePlate.h"

#include "content/ui/UiBuild.h"
#include "platform/object/GameObject.h"
#include "progression/PlayerTable.h"

void BeastNamePlate::OnEnable() {
    const PlayerTable& player = PlayerTable::Instance();
    // With neither role nor name, the old text stays.
    if (player.isHaveRole == 0 && player.monsterName().empty()) return;
    uibuild::SetText(GetComponent<engine::Text>(), player.monsterName() + "  ·  " + player.classInfo());
}
