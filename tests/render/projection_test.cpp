#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/projection.h"

using namespace Platform;

namespace {

glm::vec3 Ndc(const glm::mat4& proj, const glm::vec3& cameraSpacePoint) {
    const glm::vec4 c = proj * glm::vec4(cameraSpacePoint, 1.0f);
    return glm::vec3(c) / c.w;
}

}  // namespace

TEST(Projection, ObliqueNearPlaneIsTheClipPlane) {
    const glm::mat4 proj = Projection::Perspective(60.0f, 16.0f / 9.0f, 0.3f, 1000.0f);
    // A tilted plane in front of the camera (camera space), visible side away from the camera.
    const glm::vec3 n = glm::normalize(glm::vec3(0.2f, 0.5f, -1.0f));
    const glm::vec3 onPlane(0.0f, 0.0f, -4.0f);
    const glm::vec4 plane(n, -glm::dot(n, onPlane));
    const glm::mat4 oblique = Projection::Oblique(proj, plane);

    for (glm::vec3 p : {onPlane, onPlane + glm::cross(n, glm::vec3(1, 0, 0)), onPlane + glm::cross(n, glm::vec3(0, 1, 0))})
        EXPECT_NEAR(Ndc(oblique, p).z, -1.0f, 1e-3f);
    // x and y are unchanged, so screen positions stay the same.
    const glm::vec3 q(0.5f, -0.3f, -10.0f);
    EXPECT_NEAR(Ndc(oblique, q).x, Ndc(proj, q).x, 1e-5f);
    EXPECT_NEAR(Ndc(oblique, q).y, Ndc(proj, q).y, 1e-5f);
    // Beyond the plane is inside, in front of it is clipped.
    EXPECT_GT(Ndc(oblique, onPlane + n).z, -1.0f);
    EXPECT_LT(Ndc(oblique, onPlane - n * 0.5f).z, -1.0f);
}

TEST(Projection, ViewFromCameraWorldLooksAlongPlusZ) {
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), {0, 2, -10});
    const glm::mat4 view = Projection::ViewFromCameraWorld(cameraToWorld);
    const glm::vec3 origin = glm::vec3(view * glm::vec4(0, 2, 0, 1));
    EXPECT_NEAR(origin.z, -10.0f, 1e-5f);  // in front of the camera
    EXPECT_NEAR(origin.x, 0.0f, 1e-5f);
    const glm::vec3 right = glm::vec3(view * glm::vec4(1, 2, -10, 1));
    EXPECT_NEAR(right.x, 1.0f, 1e-5f);  // +X stays to the right
    const glm::vec3 pos = Projection::CameraPosition(view);
    EXPECT_NEAR(glm::distance(pos, glm::vec3(0, 2, -10)), 0.0f, 1e-4f);
    EXPECT_FALSE(Projection::IsOrthographic(Projection::Perspective(60, 1, 0.1f, 10)));
    EXPECT_TRUE(Projection::IsOrthographic(Projection::Orthographic(5, 1, 0.1f, 10)));
}
