/*
 * Writes the coin count as a whole number, on enabling and on the bus event alike.
 */
#include "creatures/Coin.h"

#include <string>

#include "core/Messenger.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Text.h"
#include "progression/PlayerTable.h"

void Coin::Awake() {
    if (!CoinText) CoinText = GetComponent<engine::Text>();
    // The listener outlives this call, so it captures a handle and does nothing once the label is
    // gone.
    engine::Ref<Coin> self(this);
    Messenger::AddListener("UpdateCoin", [self] {
        if (Coin* c = self.get()) c->Show();
    });
}

void Coin::OnEnable() { Show(); }

void Coin::Show() {
    if (engine::Text* t = CoinText.get()) t->SetText(std::to_string(int(PlayerTable::Instance().coin)));
}

void Coin::OnDestroy() { Messenger::ClearAllDelegate(); }
