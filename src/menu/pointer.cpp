#include "menu/pointer.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/render/components/camera.h"

namespace TorvikGame::Menu {

Platform::Vec3 ViewportPoint(const Platform::Camera* camera) {
    const Platform::Vec2 mouse = Platform::Input::MousePosition();
    if (camera) return camera->ScreenToViewportPoint(Platform::Vec3(mouse.x, mouse.y, 0));
    const Platform::Vec2 screen = Platform::Camera::ScreenSize();
    return Platform::Vec3(screen.x > 0 ? mouse.x / screen.x : 0, screen.y > 0 ? mouse.y / screen.y : 0, 0);
}

Platform::Quat Euler(float pitch, float yaw) { return Platform::QuatFromEuler(Platform::Vec3(pitch, yaw, 0)); }

float Clamp(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }

}  // namespace TorvikGame::Menu
