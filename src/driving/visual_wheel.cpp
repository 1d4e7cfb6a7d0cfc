/*
 * Copies the wheel collider's world pose onto this object each frame; with no collider assigned or
 * found on the parent, it does nothing.
 */
#include "driving/visual_wheel.h"

#include "platform/physics/wheel_collider.h"

void VisualWheel::OnStart() {
    if (!wheel && gameObject().Parent()) wheel = gameObject().Parent()->GetComponent<Platform::WheelCollider>();
}

void VisualWheel::OnUpdate() {
    if (!wheel) return;
    Platform::Vec3 pos;
    Platform::Quat rot;
    wheel->GetWorldPose(pos, rot);
    transform().SetPosition(pos);
    transform().SetRotation(rot);
}
