#include <cmath>

#include "physics/physics_support.h"

using namespace Platform;

namespace PhysicsTest {

TEST_F(World, ABoxFallsAndComesToRestOnTheGround) {
    Ground();
    auto& box = DynamicBox("Box", {0, 3, 0}, {1, 1, 1});
    auto* rb = box.GetComponent<RigidBody>();
    Seconds(0.5);
    EXPECT_LT(box.GetTransform().Position().y, 2.0f);
    EXPECT_LT(rb->velocity().y, -1.0f);
    Seconds(4);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.03f);
    EXPECT_TRUE(rb->IsSleeping());
}

}  // namespace PhysicsTest
