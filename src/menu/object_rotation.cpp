/*
 * Spins the object at a steady rate until the pointer is held, then turns it by the pointer's
 * viewport movement and moves the camera with it.
 */
#include "menu/object_rotation.h"

#include "menu/pointer.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/render/components/camera.h"

namespace TorvikGame::Menu {

using Platform::Input;

void ObjectRotation::OnUpdate() {
    // Restarting from the pressed point keeps the first drag frame from jumping.
    if (PrimaryDown()) _previousPos = ViewportPoint(_camera);
    if (PrimaryHeld()) {
        const Platform::Vec3 now = ViewportPoint(_camera);
        const Platform::Vec3 direction = _previousPos - now;
        OrbitCamera(direction);
        transform().Rotate(Platform::Vec3(0, direction.x * 180, 0));
        _previousPos = now;
    } else {
        transform().Rotate(Platform::Vec3(0, _rotationSpeed * Platform::Time::deltaTime(), 0));
    }
}

void ObjectRotation::OrbitCamera(Platform::Vec3 direction) {
    // With the defaults the pitch stays within -60..0: from 0, a downward drag of 0.1 viewport
    // gives -18, while an upward one stays at 0.
    _angleY = Clamp(_angleY - 180 * direction.y, -_maxY, _minY);
    _radius = Clamp(_radius - Input::MouseScrollDelta().y, 1, 10);
    if (!_camera) return;
    Platform::Transform& cam = _camera->transform();
    const Platform::Vec3 own = transform().Position();
    cam.SetPosition(own + Euler(_angleY, _angleX) * (Platform::Vec3(0, 0, 1) * _radius));
    cam.LookAt(own);
}

}  // namespace TorvikGame::Menu
