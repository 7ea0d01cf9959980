/*
 * Records a visit when the player enters; a point without a name only hides its marker.
 */
#include "creatures/BornPoint.h"

#include "platform/physics/Collider.h"
#include "platform/prefs/PrefStore.h"

void BornPoint::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->CompareTag("Player")) return;
    if (HudTip) HudTip->SetActive(false);
    if (!PointName.empty()) engine::Prefs().SetInt(PointName, 1);
}
