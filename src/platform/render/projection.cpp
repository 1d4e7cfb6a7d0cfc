/*
 * Builds and inspects camera matrices in OpenGL clip conventions, relying on glm's column-major
 * m[column][row] indexing throughout.
 */
#include "platform/render/projection.h"

#include <initializer_list>

#include <glm/gtc/matrix_transform.hpp>

namespace Platform::Projection {

glm::mat4 Perspective(float fovYDegrees, float aspect, float nearClip, float farClip) {
    return glm::perspective(glm::radians(fovYDegrees), aspect, nearClip, farClip);
}

glm::mat4 Orthographic(float size, float aspect, float nearClip, float farClip) {
    // Size 5 at aspect 2 spans -10..10 across and -5..5 up.
    return glm::ortho(-size * aspect, size * aspect, -size, size, nearClip, farClip);
}

glm::mat4 Oblique(const glm::mat4& projection, const glm::vec4& clipPlane) {
    // The corner of the view volume opposite the plane, in camera space.
    auto sgn = [](float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); };
    const glm::vec4 q = glm::inverse(projection) * glm::vec4(sgn(clipPlane.x), sgn(clipPlane.y), 1.0f, 1.0f);
    // Scaled so that dot(c, q) is 2. The near plane, third plus fourth row, then becomes c, and
    // the far plane, fourth minus third, is 0 at q and so still passes through that corner.
    const glm::vec4 c = clipPlane * (2.0f / glm::dot(clipPlane, q));
    glm::mat4 m = projection;
    // Third row = c - fourth row (glm is column-major: m[column][row]).
    m[0][2] = c.x - m[0][3];
    m[1][2] = c.y - m[1][3];
    m[2][2] = c.z - m[2][3];
    m[3][2] = c.w - m[3][3];
    return m;
}

glm::mat4 ViewFromCameraWorld(const glm::mat4& cameraToWorld) {
    // A point 5 units ahead has z = 5 after the inverse and -5 after the flip.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

glm::vec3 CameraPosition(const glm::mat4& view) { return glm::vec3(glm::inverse(view)[3]); }

bool SphereInFrustum(const glm::mat4& vp, const glm::vec3& centre, float radius) {
    const glm::vec4 r0(vp[0][0], vp[1][0], vp[2][0], vp[3][0]), r1(vp[0][1], vp[1][1], vp[2][1], vp[3][1]),
        r2(vp[0][2], vp[1][2], vp[2][2], vp[3][2]), r3(vp[0][3], vp[1][3], vp[2][3], vp[3][3]);
    // Each sum or difference is a frustum plane facing inward. The test is conservative: a sphere
    // outside near a corner may still pass.
    for (const glm::vec4& p : {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2}) {
        const float len = glm::length(glm::vec3(p));
        if (len > 0 && (glm::dot(glm::vec3(p), centre) + p.w) / len < -radius) return false;
    }
    return true;
}

// The entry is -1 for a perspective matrix, and Oblique leaves it alone.
bool IsOrthographic(const glm::mat4& projection) { return projection[2][3] == 0.0f; }

}  // namespace Platform::Projection
