/*
 * While the pointer is held, its movement since the last frame, in viewport units, becomes a
 * change of yaw and pitch. The camera is then placed at that direction and radius from the car and
 * turned to face it.
 */
#include "menu/camera_drag.h"

#include "menu/pointer.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/render/components/camera.h"
#include "platform/ui/event_system.h"

namespace TorvikGame::Menu {

using Platform::Input;

void CameraDrag::OnStart() {
    _camera = GetComponent<Platform::Camera>();
    // The first drag continues from where the scene placed the camera.
    SetAngles();
}

void CameraDrag::OnUpdate() {
    if (Platform::EventSystem::IsPointerOverUI()) return;
    // A press resets the reference point, so a new drag does not jump by the distance from where
    // the last one ended.
    if (PrimaryDown()) _previousPos = ViewportPoint(_camera);
    if (PrimaryHeld()) {
        const Platform::Vec3 now = ViewportPoint(_camera);
        Rotate(_previousPos - now);
        _previousPos = now;
    }
}

void CameraDrag::Rotate(Platform::Vec3 direction) {
    _xAngle -= direction.x * _rotationSpeed;
    // With the default limits the pitch stays between -60 and 0.
    _yAngle = Clamp(_yAngle - direction.y * _rotationSpeed, -_maxY, _minY);
    _radius = Clamp(_radius - Input::MouseScrollDelta().y, 1, 10);
    if (_xAngle > 360) _xAngle -= 360;
    else if (_xAngle < 0) _xAngle += 360;
    if (!_carTransform) return;
    const Platform::Vec3 car = _carTransform->Position();
    transform().SetPosition(car + Euler(_yAngle, _xAngle) * (Platform::Vec3(0, 0, 1) * _radius));
    transform().LookAt(car);
}

void CameraDrag::SetAngles() {
    const Platform::Vec3 e = transform().EulerAngles();
    // Angles above 180 are read as negative: 350 becomes -10, which the sign change below stores
    // as 10.
    float pitch = e.x > 180 ? e.x - 360 : e.x;
    _yAngle = -pitch;
    // The orbit yaw points from the car to the camera, opposite to the way the camera faces:
    // facing 200 gives 20.
    _xAngle = e.y - 180;
}

}  // namespace TorvikGame::Menu
