/*
 * Merges mouse and first touch into one pointer for the garage cameras. The mouse button is asked
 * first, and a touch marked simulated is passed over in favour of the mouse.
 */
#include "menu/pointer.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/render/components/camera.h"

namespace TorvikGame::Menu {

bool PrimaryDown() {
    using Platform::Input;
    if (Input::GetMouseButtonDown(0)) return true;
    return Input::TouchCount() > 0 && !Input::GetTouch(0).simulated && Input::GetTouch(0).phase == Platform::TouchPhase::Began;
}

bool PrimaryHeld() {
    using Platform::Input;
    if (Input::GetMouseButton(0)) return true;
    if (Input::TouchCount() == 0 || Input::GetTouch(0).simulated) return false;
    const auto phase = Input::GetTouch(0).phase;
    // A lifted finger can still be listed as a touch, so the phase decides whether it is held.
    return phase != Platform::TouchPhase::Ended && phase != Platform::TouchPhase::Canceled;
}

Platform::Vec2 PrimaryPosition() {
    using Platform::Input;
    if (Input::TouchCount() > 0 && !Input::GetTouch(0).simulated) return Input::GetTouch(0).position;
    return Input::MousePosition();
}

Platform::Vec3 ViewportPoint(const Platform::Camera* camera) {
    const Platform::Vec2 mouse = PrimaryPosition();
    if (camera) return camera->ScreenToViewportPoint(Platform::Vec3(mouse.x, mouse.y, 0));
    const Platform::Vec2 screen = Platform::Camera::ScreenSize();
    // Pixel 960 on a screen 1920 wide gives 0.5. A screen size of zero gives 0 instead of a
    // division by zero.
    return Platform::Vec3(screen.x > 0 ? mouse.x / screen.x : 0, screen.y > 0 ? mouse.y / screen.y : 0, 0);
}

Platform::Quat Euler(float pitch, float yaw) { return Platform::QuatFromEuler(Platform::Vec3(pitch, yaw, 0)); }

// If the limits are crossed, lo wins.
float Clamp(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }

}  // namespace TorvikGame::Menu
