#pragma once
// Camera matrix helpers. Camera space is OpenGL's: the camera looks down -Z
// with +Y up, and projections map to clip space with z in [-1, 1].
#include <glm/glm.hpp>

namespace Platform::Projection {

glm::mat4 Perspective(float fovYDegrees, float aspect, float nearClip, float farClip);
// size: half the vertical extent, as designers set an orthographic camera.
glm::mat4 Orthographic(float size, float aspect, float nearClip, float farClip);
// Replaces the near plane of `projection` by `clipPlane` (a, b, c, d in camera space, the visible side
// being where a*x + b*y + c*z + d > 0), keeping the far plane's direction: the oblique near-plane clip
// used by planar reflections. The plane must face away from the camera (d < 0 in camera space).
glm::mat4 Oblique(const glm::mat4& projection, const glm::vec4& clipPlane);

// View matrix for a camera whose world transform looks along its local +Z (the scene's convention):
// world-to-camera with the Z axis flipped into OpenGL's camera space.
glm::mat4 ViewFromCameraWorld(const glm::mat4& cameraToWorld);
// The camera's world position from a view matrix.
glm::vec3 CameraPosition(const glm::mat4& view);

bool IsOrthographic(const glm::mat4& projection);

// Whether any part of a sphere (world space) may be seen through viewProj's frustum.
bool SphereInFrustum(const glm::mat4& viewProj, const glm::vec3& centre, float radius);

}  // namespace Platform::Projection
