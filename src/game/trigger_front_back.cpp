/*
 * Both trigger events go through Set, which keeps a list of the matching colliders inside and
 * derives the manager's flag from whether that list is empty.
 */
#include "game/trigger_front_back.h"

#include <algorithm>

#include "game/parking_manager.h"
#include "platform/physics/collider.h"

void TriggerFrontBack::Set(Platform::Collider& other, bool inside) {
    ParkingManager* m = manager.get();
    if (!m) return;
    const auto& o = other.gameObject();
    const char* tag = triggerType == TriggerType::Front ? "Front" : "Back";
    if (!o.CompareTag(tag)) return;
    // Removed before any adding, so a repeated begin leaves one entry and a single end clears it.
    std::erase(_inside, &other);
    if (inside) _inside.push_back(&other);
    (triggerType == TriggerType::Front ? m->tFront : m->tBack) = !_inside.empty();
}

void TriggerFrontBack::OnTriggerBegin(Platform::Collider& other) { Set(other, true); }
void TriggerFrontBack::OnTriggerEnd(Platform::Collider& other) { Set(other, false); }
