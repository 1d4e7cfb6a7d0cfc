// Euler angles and world/local poses under rotated and scaled parents.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/scene.h"

using namespace Platform;

namespace {

// Checks rotations and world poses against values worked out by hand or multiplied out in the
// test. The trees live in a local Scene and no frame is run, so a pose has to be right as soon as
// it is asked for after a change. Results that pass through angles or normalising are compared
// within a tolerance, while the last test compares exactly and so needs a reference that rounds in
// the same way.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(TransformTest, EulerAnglesRoundTrip) {
    // At a pitch of 90 two of the angles turn about the same axis, so many triples give one
    // rotation. The loop therefore compares rotations and not angles.
    const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 45, 5}, {89, 270, 0}, {271, 10, 120}, {90, 30, 0}};
    for (const Vec3& e : cases) {
        const Quat q = QuatFromEuler(e);
        const Quat back = QuatFromEuler(EulerFromQuat(q));
        // A quaternion and its negative are the same rotation, hence the absolute value: 1 means
        // equal.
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
    // The child's (0, 0, 1) doubles to (0, 0, 2), turns by 90 degrees about y to (2, 0, 0), and
    // the parent's (1, 0, 0) makes it (3, 0, 0).
    ExpectNear(child.GetTransform().Position(), {3, 0, 0});
    child.GetTransform().SetPosition({1, 4, 0});
    // Backwards: (1, 4, 0) less the parent's position is (0, 4, 0), the turn about y leaves it
    // alone, and half of it is (0, 2, 0).
    ExpectNear(child.GetTransform().localPosition, {0, 2, 0});

    SceneObject& other = scene.CreateRoot("O");
    other.GetTransform().localPosition = {5, 6, 7};
    // Called without a second argument, the move keeps the world pose, so the local values must
    // change to cancel the parent's turn and scale.
    other.SetParent(&parent);
    ExpectNear(other.GetTransform().Position(), {5, 6, 7});
    ExpectNear(other.GetTransform().EulerAngles(), {0, 0, 0});
}

TEST(TransformTest, LookAtAlongTheUpAxisStaysARotation) {
    Scene scene("S");
    Transform& t = scene.CreateRoot("Cam").GetTransform();
    t.localPosition = {0, 10, 0};
    // Straight down, straight up and level. In the first two the view direction is parallel to the
    // up axis, so their cross product is zero and normalising it would give NaN.
    for (const Vec3& target : {Vec3(0, 0, 0), Vec3(0, 20, 0), Vec3(3, 10, 0)}) {
        t.LookAt(target);
        ExpectNear(t.Forward(), glm::normalize(target - t.Position()));
        EXPECT_NEAR(glm::length(t.Rotation()), 1.0f, 1e-4f);
    }
}

// A world pose asked for again after any change up the chain (a level's values written
// directly, a parent moved, turned or scaled, a new parent, a level back to the identity)
// is the product of the local matrices worked out afresh, to the bit.
TEST(TransformTest, WorldPoseFollowsEveryChangeUpTheChain) {
    Scene scene("S");
    SceneObject& a = scene.CreateRoot("A");
    SceneObject& b = a.CreateChild("B");
    SceneObject& c = b.CreateChild("C");
    SceneObject& other = scene.CreateRoot("O");
    other.GetTransform().localPosition = {-4, 1, 9};
    other.GetTransform().SetLocalEulerAngles({5, 10, 15});
    const auto expectFresh = [&](const char* what) {
        Mat4 m(1.0f);
        Quat q(1, 0, 0, 0);
        std::vector<const Transform*> chain;
        // Walks from the object to the root but inserts at the front, so the root comes first and
        // each parent's matrix stands left of its child's.
        for (const Transform* t = &c.GetTransform(); t; t = t->Parent()) chain.insert(chain.begin(), t);
        bool any = false, turned = false;
        for (const Transform* t : chain) {
            // A level at the identity is left out and the first other one is taken as it stands,
            // because an exact comparison leaves no room for the rounding of extra products.
            if (t->localPosition != Vec3(0) || t->localRotation != Quat(1, 0, 0, 0) || t->localScale != Vec3(1)) {
                m = any ? m * t->LocalMatrix() : t->LocalMatrix();
                any = true;
            }
            // Kept apart from the matrix: a level that is only moved or scaled counts there but
            // not in the rotation.
            if (t->localRotation != Quat(1, 0, 0, 0)) {
                q = turned ? q * t->localRotation : t->localRotation;
                turned = true;
            }
        }
        const Vec3 p(0.3f, -0.7f, 1.1f);
        const Vec3 world = any ? Vec3(m * Vec4(p, 1.0f)) : p;
        const Transform& t = c.GetTransform();
        EXPECT_EQ(t.TransformPoint(p), world) << what;
        EXPECT_EQ(t.Rotation(), q) << what;
        EXPECT_EQ(t.LocalToWorld(), any ? m : Mat4(1.0f)) << what;
        EXPECT_EQ(t.InverseTransformPoint(world), any ? Vec3(glm::inverse(m) * Vec4(world, 1.0f)) : world) << what;
    };
    // Asking before the first change matters: a result kept from here would show up as stale in
    // the later steps.
    expectFresh("all at the identity");
    c.GetTransform().localPosition = {0, 0, 2};
    expectFresh("the object moved");
    a.GetTransform().localPosition = {1, 2, 3};
    expectFresh("the root moved");
    b.GetTransform().SetLocalEulerAngles({0, 30, 0});
    expectFresh("the middle turned");
    a.GetTransform().localScale = {2, 1, 0.5f};
    expectFresh("the root scaled");
    c.GetTransform().localRotation = glm::normalize(Quat(0.9f, 0.1f, 0.3f, 0.2f));
    expectFresh("the object turned");
    // Negative zero compares equal to zero though its bits differ. The level still counts through
    // its 30 degree turn.
    b.GetTransform().localPosition = {-0.0f, 0, 0};
    expectFresh("a zero turned negative");
    // The chain is now O, B, C. A's move and scale must drop out although none of C's own values
    // changed.
    b.SetParent(&other, false);
    expectFresh("the middle under another parent");
    // Written straight into the fields, with no setter that could announce the change.
    other.GetTransform().localRotation = Quat(1, 0, 0, 0);
    other.GetTransform().localPosition = Vec3(0);
    expectFresh("the new parent back to the identity");
    b.SetParent(nullptr, false);
    expectFresh("the middle at the root");
}
