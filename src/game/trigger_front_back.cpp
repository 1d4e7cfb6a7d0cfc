#include "game/trigger_front_back.h"

#include "game/parking_manager.h"
#include "platform/physics/collider.h"

void TriggerFrontBack::Set(Platform::Collider& other, bool inside) {
    ParkingManager* m = manager.get();
    if (!m) return;
    const auto& o = other.gameObject();
    if (triggerType == TriggerType::Front && o.CompareTag("Front")) m->tFront = inside;
    if (triggerType == TriggerType::Back && o.CompareTag("Back")) m->tBack = inside;
}

void TriggerFrontBack::OnTriggerBegin(Platform::Collider& other) { Set(other, true); }
void TriggerFrontBack::OnTriggerEnd(Platform::Collider& other) { Set(other, false); }
