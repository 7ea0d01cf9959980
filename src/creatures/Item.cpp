/*
 * Removes an eaten fruit and schedules its return, with the collider's enabled state as the only
 * record of ripeness; without a collider the fruit is never ripe.
 */
#include "creatures/Item.h"

#include "core/TimeManager.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"

bool Item::isRipe() const {
    const engine::BoxCollider* c = boxCollider.get();
    return c && c->enabled();
}

void Item::BeEat() {
    if (engine::BoxCollider* c = boxCollider.get()) c->SetEnabled(false);
    if (engine::GameObject* fruit = HideNode.get()) fruit->SetActive(false);
    engine::Ref<Item> self(this);
    TimeManager::DelayCallBack(
        kRegrowSeconds,
        [self] {
            // The item may be destroyed during the wait, so the Ref is checked first.
            Item* item = self.get();
            if (!item) return;
            if (engine::GameObject* fruit = item->HideNode.get()) fruit->SetActive(true);
            if (engine::BoxCollider* c = item->boxCollider.get()) c->SetEnabled(true);
        },
        self);
}
