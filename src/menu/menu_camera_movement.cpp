/*
 * Turns the object around a target by the pointer's movement between frames. Each drag step starts
 * from the viewport point kept in _previousPosition.
 */
#include "menu/menu_camera_movement.h"

#include "menu/pointer.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/render/components/camera.h"

namespace TorvikGame::Menu {

using Platform::Input;
using Platform::Vec3;

void MenuCameraMovement::OnStart() {
    if (_target) {
        const Vec3 t = _target->Position();
        _targetPosition = Vec3(t.x, t.y, t.z - _distance);
    }
    _camera = Platform::Camera::Main();
    if (!_camera) _camera = GetComponent<Platform::Camera>();
}

void MenuCameraMovement::OnUpdate() {
    const Vec3 v = ViewportPoint(_camera);
    // A press restarts the drag here, so its first frame turns by nothing instead of jumping from
    // the last release.
    if (PrimaryDown()) _previousPosition = v;
    if (!PrimaryHeld() || !_target) return;
    Platform::Transform& t = transform();
    t.SetPosition(_target->Position());
    t.Rotate(Vec3(_sensitivity * ((_previousPosition.y - v.y) * _maxAngle), 0, 0));
    const float yaw = -(_sensitivity * ((_previousPosition.x - v.x) * _maxAngle));
    // Multiplying on the left applies the yaw about the world's vertical axis.
    t.SetRotation(Platform::QuatFromEuler(Vec3(0, yaw, 0)) * t.Rotation());
    t.SetPosition(t.Position() + t.Rotation() * _targetPosition);
    _previousPosition = v;
}

}  // namespace TorvikGame::Menu
