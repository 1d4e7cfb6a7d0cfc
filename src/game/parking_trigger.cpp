#include "game/parking_trigger.h"

#include "game/parking_manager.h"
#include "platform/physics/collider.h"

bool ParkingTrigger::Counts(Platform::Collider& other) {
    const auto& o = other.gameObject();
    return o.CompareTag("Player") || o.CompareTag("Trailer");
}

void ParkingTrigger::Set(bool inside) {
    if (!tManager) return;
    switch (tNum) {
        case 1: tManager->t0 = inside; break;
        case 2: tManager->t1 = inside; break;
        case 3: tManager->t2 = inside; break;
        case 4: tManager->t3 = inside; break;
        default: break;
    }
}

void ParkingTrigger::OnTriggerStay(Platform::Collider& other) {
    if (Counts(other)) Set(true);
}

void ParkingTrigger::OnTriggerEnd(Platform::Collider& other) {
    if (Counts(other)) Set(false);
}
