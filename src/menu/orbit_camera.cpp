/*
 * Feeds finger movement to a free-look rig found on the same object. OnCreate looks the rig up,
 * OnStart takes its axes over, and OnUpdate then either passes on the drag or zeroes both inputs.
 * Without a rig, these steps do nothing.
 */
#include "menu/orbit_camera.h"

#include "platform/camera/free_look_cam.h"
#include "menu/pointer.h"

#include <glm/gtc/quaternion.hpp>
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/ui/event_system.h"

namespace TorvikGame::Menu {

using Platform::Input;

void OrbitCamera::OnCreate() { _freeLookCamera = GetComponent<Platform::FreeLookCam>(); }

void OrbitCamera::OnStart() {
    if (!_freeLookCamera) return;
    _freeLookCamera->xAxis.inputAxisName.clear();
    _freeLookCamera->yAxis.inputAxisName.clear();
    if (_validate) Validate();
}

void OrbitCamera::OnUpdate() {
    if (!_freeLookCamera) return;
    // A drag over the interface goes to ResetInput, so sliding a finger across a button does not
    // turn the camera.
    if ((Input::GetMouseButton(MouseLeftButton) || PrimaryHeld()) && !IsPointerOverUI()) MobileInput();
    else ResetInput();
}

void OrbitCamera::MobileInput() {
    if (Input::TouchCount() == 0) return;
    // The dividers scale pixels down to axis input: with the defaults, a movement of 100 across
    // gives 2, and 70 along y also gives 2.
    const Platform::Vec2 d = Input::GetTouch(0).deltaPosition;
    if (Input::GetAxis(XAxisName) != 0) _freeLookCamera->xAxis.inputValue = d.x / _xMobileSpeedDivider;
    if (Input::GetAxis(YAxisName) != 0) _freeLookCamera->yAxis.inputValue = d.y / _yMobileSpeedDivider;
}

bool OrbitCamera::IsPointerOverUI() const {
    // With no touch there is no finger to test, so a mouse press alone is not treated as over the
    // interface.
    if (Input::TouchCount() == 0) return false;
    return Platform::EventSystem::IsPointerOverUI(Input::GetTouch(0).fingerId);
}

void OrbitCamera::SetDefaultPosition() {
    _freeLookCamera->xAxis.value = _xPosition;
    _freeLookCamera->yAxis.value = _yPosition;
}

void OrbitCamera::ResetInput() {
    _freeLookCamera->xAxis.inputValue = 0;
    _freeLookCamera->yAxis.inputValue = 0;
}

void OrbitCamera::DesktopInput() {
    _freeLookCamera->xAxis.inputValue = Input::GetAxis(XAxisName);
    _freeLookCamera->yAxis.inputValue = Input::GetAxis(YAxisName);
}

void OrbitCamera::Validate() {
    if (!_freeLookCamera) return;
    SetDefaultPosition();
    const Platform::Vec3 position(_xPosition, _yPosition, 0);
    const Platform::Vec3 target = _freeLookCamera->Target();
    const Platform::Vec3 d = target - position;
    // A target lying on the position itself has no direction, and normalizing a zero vector would
    // give invalid numbers, so the object's own rotation is used then.
    const Platform::Quat look = glm::length(d) > 1e-6f ? glm::quatLookAtLH(glm::normalize(d), Platform::Vec3(0, 1, 0))
                                                       : transform().Rotation();
    _freeLookCamera->ForceCameraPosition(position, look);
}

}  // namespace TorvikGame::Menu
