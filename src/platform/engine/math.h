#pragma once
// Math types of the host runtime: glm vectors, quaternions and an RGBA colour.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

// Rotation from Euler angles in degrees, applied Z, then X, then Y (yaw last), as a level designer expects.
Quat QuatFromEuler(const Vec3& degrees);
Vec3 EulerFromQuat(const Quat& q);

// HSV (each 0..1) conversions for colours saved as hue, saturation and value.
void RgbToHsv(const Color& c, float& h, float& s, float& v);
Color HsvToRgb(float h, float s, float v, float a = 1.0f);

}  // namespace Platform
