#include "game/trailer_hitch.h"

#include "game/checkpoint_manager.h"
#include "game/trailer.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigid_body.h"

void TrailerHitch::OnTriggerBegin(Platform::Collider& other) {
    if (hitched || !other.gameObject().CompareTag("Back")) return;
    Platform::RigidBody* car = other.attachedRigidBody();
    if (!car || !joint) return;
    hitched = true;
    // The pivot on the car is taken where the two touch now, so nothing jumps.
    joint->connectedBody = car;
    if (joint->enabled()) joint->SetConnectedBody(car);
    else joint->SetEnabled(true);
    if (trailer) trailer->SetActive(true);
    if (checkpoints) checkpoints->NextCheckpoint();
}
