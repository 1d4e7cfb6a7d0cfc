#include "game/checkpoint_trigger.h"

#include "game/checkpoint_manager.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

// The car has several colliders: only the one carrying its body's tag counts, once per entry.
void CheckpointTrigger::OnTriggerBegin(Platform::Collider& other) {
    if (!manager || !other.gameObject().CompareTag("Player")) return;
    if (!gameObject().activeInHierarchy()) return;
    manager->NextCheckpoint();
}
