// Euler angles and world/local poses under rotated and scaled parents.
#include <gtest/gtest.h>

#include "platform/engine/scene.h"

using namespace Platform;

namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(TransformTest, EulerAnglesRoundTrip) {
    const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 45, 5}, {89, 270, 0}, {271, 10, 120}, {90, 30, 0}};
    for (const Vec3& e : cases) {
        const Quat q = QuatFromEuler(e);
        const Quat back = QuatFromEuler(EulerFromQuat(q));
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f) << e.x << " " << e.y << " " << e.z;
    }
    ExpectNear(EulerFromQuat(QuatFromEuler({10, 20, 30})), {10, 20, 30});
}

TEST(TransformTest, WorldPoseUnderAScaledRotatedParent) {
    Scene scene("S");
    SceneObject& parent = scene.CreateRoot("P");
    parent.GetTransform().localPosition = {1, 0, 0};
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent.GetTransform().localScale = {2, 2, 2};
    SceneObject& child = parent.CreateChild("C");
    child.GetTransform().localPosition = {0, 0, 1};
    ExpectNear(child.GetTransform().Position(), {3, 0, 0});
    child.GetTransform().SetPosition({1, 4, 0});
    ExpectNear(child.GetTransform().localPosition, {0, 2, 0});

    SceneObject& other = scene.CreateRoot("O");
    other.GetTransform().localPosition = {5, 6, 7};
    other.SetParent(&parent);
    ExpectNear(other.GetTransform().Position(), {5, 6, 7});
    ExpectNear(other.GetTransform().EulerAngles(), {0, 0, 0});
}

TEST(TransformTest, LookAtAlongTheUpAxisStaysARotation) {
    Scene scene("S");
    Transform& t = scene.CreateRoot("Cam").GetTransform();
    t.localPosition = {0, 10, 0};
    for (const Vec3& target : {Vec3(0, 0, 0), Vec3(0, 20, 0), Vec3(3, 10, 0)}) {
        t.LookAt(target);
        ExpectNear(t.Forward(), glm::normalize(target - t.Position()));
        EXPECT_NEAR(glm::length(t.Rotation()), 1.0f, 1e-4f);
    }
}
