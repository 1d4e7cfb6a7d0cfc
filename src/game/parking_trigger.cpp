/*
 * Turns trigger contacts of the car or trailer into one of the manager's four corner flags.
 */
#include "game/parking_trigger.h"

#include "game/parking_manager.h"
#include "platform/physics/collider.h"

bool ParkingTrigger::Counts(Platform::Collider& other) {
    const auto& o = other.gameObject();
    return o.CompareTag("Player") || o.CompareTag("Trailer");
}

void ParkingTrigger::Set(bool inside) {
    ParkingManager* m = tManager.get();
    if (!m) return;
    // The numbering is shifted by one: corner 1 drives t0 and corner 4 drives t3. Any other number
    // changes nothing.
    switch (tNum) {
        case 1: m->t0 = inside; break;
        case 2: m->t1 = inside; break;
        case 3: m->t2 = inside; break;
        case 4: m->t3 = inside; break;
        default: break;
    }
}

void ParkingTrigger::OnTriggerStay(Platform::Collider& other) {
    if (Counts(other)) Set(true);
}

void ParkingTrigger::OnTriggerEnd(Platform::Collider& other) {
    // One body leaving clears the flag even if the other remains; the next stay event raises it
    // again.
    if (Counts(other)) Set(false);
}
