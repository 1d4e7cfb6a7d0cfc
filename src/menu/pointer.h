#pragma once
// Small helpers the garage cameras share: the pointer in a camera's viewport
// and the rotation Euler(pitch, yaw, 0).
#include "platform/engine/math.h"

namespace Platform {
class Camera;
}

namespace TorvikGame::Menu {

// The mouse (or primary touch) position in the camera's viewport (0..1); the
// screen's when there is no camera.
Platform::Vec3 ViewportPoint(const Platform::Camera* camera);
// Button 0: the left mouse button, or the primary touch.
bool PrimaryDown();
bool PrimaryHeld();
// Where button 0 points: the primary finger while one is down, else the mouse (screen pixels, y up).
Platform::Vec2 PrimaryPosition();
Platform::Quat Euler(float pitch, float yaw);
float Clamp(float v, float lo, float hi);

}  // namespace TorvikGame::Menu
