/*
 * Checks rigid bodies, colliders, ray and overlap queries and joints by building small scenes,
 * stepping them and comparing the result with values worked out by hand. Tests share the World
 * fixture: Ground, StaticBox and DynamicBox set the scene up, then Frames or Seconds advance it.
 * Several tests change a layer, a rotation, a flag or a joint on an object already in the world
 * and call Rejoin on it before stepping or querying.
 */
#include <cstdio>
#include <cmath>

#include "physics/physics_support.h"

using namespace Platform;

namespace PhysicsTest {

TEST_F(World, ABoxFallsAndComesToRestOnTheGround) {
    Ground();
    auto& box = DynamicBox("Box", {0, 3, 0}, {1, 1, 1});
    auto* rb = box.GetComponent<RigidBody>();
    Seconds(0.5);
    // Under gravity of about 9.8 m/s², half a second of free fall covers some 1.2 m, so the centre
    // is near 1.8 and the box is still in the air.
    EXPECT_LT(box.GetTransform().Position().y, 2.0f);
    EXPECT_LT(rb->velocity().y, -1.0f);
    Seconds(4);
    // Position is the box's centre, so a 1 m cube lying on ground at height 0 rests at 0.5.
    EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.03f);
    EXPECT_TRUE(rb->IsSleeping());
}

}  // namespace PhysicsTest

namespace PhysicsTest {

TEST_F(World, AKinematicSwitchStopsABodyDeadAndItStaysPut) {
    Ground();
    auto& box = DynamicBox("Box", {0, 0.5f, 0}, {1, 1, 2}, 800);
    auto* rb = box.GetComponent<RigidBody>();
    Frames(2);
    rb->SetVelocity({0, 0, 8});
    Seconds(0.5);
    ASSERT_GT(rb->speed(), 5.0f);
    rb->SetKinematic(true);
    // Read straight after the switch with no step between, so motion left over from the slide
    // would show as drift during the next second.
    const Vec3 at = box.GetTransform().Position();
    Seconds(1);
    EXPECT_EQ(rb->speed(), 0.0f);
    EXPECT_LT(glm::length(box.GetTransform().Position() - at), 1e-4f);
    rb->SetKinematic(false);
    Seconds(0.5);
    EXPECT_LT(rb->speed(), 0.5f);  // made dynamic again it starts from rest
}

TEST_F(World, RaycastAndOverlapFindShapesOnTheirLayers) {
    Ground();
    auto& a = StaticBox("A", {0, 1, 5}, {1, 1, 1});
    auto& b = StaticBox("B", {0, 1, 8}, {1, 1, 1});
    b.layer = 3;
    Rejoin(b);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(&hit.collider->gameObject(), &a);
    // A is 1 m deep and centred at z 5, so its near face is at 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // An inactive object must drop out of queries, which lets the same ray reach B behind it.
    a.SetActive(false);
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(&hit.collider->gameObject(), &b);
    // The mask clears only bit 3, B's layer. With A inactive and the ray level at 1 m, nothing
    // else is left to hit.
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 100, hit, ~(1u << 3)));
    // B's near face is at z 7.5 and this sphere reaches 7.6. The one centred at 6.5 below reaches
    // only 6.9.
    auto found = Physics::OverlapSphere({0, 1, 7.2f}, 0.4f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(&found[0]->gameObject(), &b);
    EXPECT_TRUE(Physics::OverlapSphere({0, 1, 6.5f}, 0.4f).empty());
}

// A focus only saves work: rays inside its box, or leaving it, find what they find without one;
// of two shapes met at the same distance the one that joined first is found either way.
TEST_F(World, RaysCastInAFocusFindWhatTheyFindWithoutOne) {
    Ground();
    auto& first = StaticBox("First", {0, 0.5f, 4}, {2, 1, 1});
    StaticBox("Twin", {0, 0.5f, 4}, {2, 1, 1});  // the same place: met at the same distance
    auto& turned = StaticBox("Turned", {3, 0.5f, 2}, {1, 1, 1});
    turned.GetTransform().localRotation = glm::angleAxis(0.6f, Vec3(0, 1, 0));
    Rejoin(turned);
    auto& ball = scene->CreateRoot("Ball");
    ball.GetTransform().localPosition = {-2, 0.5f, 3};
    ball.AddComponent<SphereCollider>().radius = 0.5f;
    DynamicBox("Body", {1.5f, 0.5f, 5}, {1, 1, 1});
    Frames(2);
    struct Ray {
        Vec3 from, dir;
        float length;
    };
    // The rays aim at the twin boxes, the turned box, the ball, the dynamic body and the ground,
    // some of them at a slant. The last heads away from all shapes, to cover a miss. Directions
    // need not be unit length.
    const Ray rays[] = {{{0, 0.5f, 0}, {0, 0, 1}, 10},      {{0.9f, 0.5f, 0}, {0, 0, 1}, 10},
                        {{3, 0.5f, 0}, {0, 0, 1}, 10},      {{-2, 0.5f, 0}, {0, 0, 1}, 10},
                        {{1.5f, 0.5f, 0}, {0, 0, 1}, 10},   {{0, 3, 2}, {0, -1, 0}, 5},
                        {{0, 0.5f, 0}, {1, 0, 1}, 10},      {{-3, 0.5f, 0}, {1, 0, 0.6f}, 10},
                        {{5, 2, 0}, {-1, -0.2f, 0.5f}, 10}, {{0, 0.5f, -1}, {0, 0, -1}, 3}};
    for (const Ray& r : rays) {
        SCOPED_TRACE(testing::Message() << "from " << r.from.x << " " << r.from.y << " " << r.from.z);
        RaycastHit plain, focused;
        const bool hitPlain = PhysicsWorld::Instance().Raycast(r.from, r.dir, r.length, plain, ~0u);
        for (const float grow : {0.1f, -3.0f}) {  // a box round the ray, and one it leaves
            const Vec3 to = r.from + glm::normalize(r.dir) * r.length;
            // The focus is not passed to Raycast: it acts by being in scope. It ends with each
            // turn of the loop, so the plain ray for the next entry is cast without one.
            const PhysicsWorld::RayFocus focus(glm::min(r.from, to) - Vec3(grow), glm::max(r.from, to) + Vec3(grow));
            ASSERT_EQ(PhysicsWorld::Instance().Raycast(r.from, r.dir, r.length, focused, ~0u), hitPlain);
            if (!hitPlain) continue;
            // Compared exactly, not within a tolerance: a focus may not alter the result even by
            // rounding.
            EXPECT_EQ(focused.collider, plain.collider);
            EXPECT_EQ(focused.distance, plain.distance);
            EXPECT_EQ(focused.normal, plain.normal);
        }
    }
    RaycastHit hit;
    ASSERT_TRUE(PhysicsWorld::Instance().Raycast({0, 0.5f, 0}, {0, 0, 1}, 10, hit, ~0u));
    EXPECT_EQ(&hit.collider->gameObject(), &first);
    // Nothing near a box well above the town: every ray in it runs clear.
    const PhysicsWorld::RayFocus high(Vec3(-1, 5, -1), Vec3(1, 6, 1));
    EXPECT_TRUE(high.Empty());
    // The ray ends at x 0.9, inside the focus box, whose side is at 1.
    EXPECT_FALSE(PhysicsWorld::Instance().Raycast({0, 5.5f, 0}, {1, 0, 0}, 0.9f, hit, ~0u));
}

TEST_F(World, LayersThatDoNotCollidePassThrough) {
    Ground();
    Physics::IgnoreLayerCollision(0, 5);
    auto& box = DynamicBox("Box", {0, 3, 0}, {1, 1, 1});
    box.layer = 5;
    Rejoin(box);
    Seconds(1.5);
    // A box stopped by the ground would rest at 0.5, so a height below -1 shows it fell through.
    EXPECT_LT(box.GetTransform().Position().y, -1.0f);
}

TEST_F(World, AnInterpolatedBodyIsDrawnBetweenSteps) {
    auto& box = DynamicBox("Box", {0, 0, 0}, {1, 1, 1});
    auto* rb = box.GetComponent<RigidBody>();
    rb->useGravity = false;
    rb->interpolate = true;
    Rejoin(box);
    rb->SetVelocity({1, 0, 0});
    // 60 frames a second over 50 steps a second: positions keep growing evenly.
    std::vector<float> xs;
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        xs.push_back(box.GetTransform().Position().x);
    }
    // The first difference is skipped, as interpolation needs two steps to lie between. Without
    // interpolation a body at 1 m/s would move 0.02 m in most frames and not at all in about one
    // in six, which the 0.004 tolerance rejects.
    for (std::size_t i = 2; i < xs.size(); ++i) {
        const float d = xs[i] - xs[i - 1];
        EXPECT_NEAR(d, 1.0f / 60.0f, 0.004f) << i;
    }
}

TEST_F(World, ABallHitchPullsTheTrailerAtItsDistance) {
    Ground();
    auto& car = DynamicBox("Car", {0, 0.5f, 0}, {1.6f, 1, 3}, 1000);
    auto& trailer = DynamicBox("Trailer", {0, 0.5f, -3.2f}, {1.6f, 1, 3}, 300);
    auto& hitch = trailer.AddComponent<BallJoint>();
    hitch.connectedBody = car.GetComponent<RigidBody>();
    // In the trailer's own space: -3.2 + 1.6 puts the hitch at z -1.6, just behind the car's rear
    // face at -1.5. The centres should therefore stay 3.2 m apart.
    hitch.anchor = {0, 0, 1.6f};
    Rejoin(trailer);
    Frames(2);
    car.GetComponent<RigidBody>()->SetVelocity({0, 0, 3});
    Seconds(1);
    const float gap = car.GetTransform().Position().z - trailer.GetTransform().Position().z;
    EXPECT_NEAR(gap, 3.2f, 0.1f);
    EXPECT_GT(trailer.GetTransform().Position().z, -2.9f);  // pulled along
}

TEST_F(World, AJointsCollisionSwitchTakesEffectBothWays) {
    auto& a = DynamicBox("A", {0, 5, 0}, {1, 1, 1});
    auto& b = DynamicBox("B", {0.8f, 5, 0}, {1, 1, 1});  // overlapping A by 0.2 m
    // With no ground in this scene, gravity is off so that the pair stays where it was placed.
    for (auto* o : {&a, &b}) o->GetComponent<RigidBody>()->useGravity = false;
    Rejoin(a);
    Rejoin(b);
    auto& joint = b.AddComponent<BallJoint>();
    joint.connectedBody = a.GetComponent<RigidBody>();
    // 0.8 - 0.4 puts the joint at x 0.4, the middle of the overlap, so the joint itself holds the
    // boxes overlapped.
    joint.anchor = {-0.4f, 0, 0};
    Rejoin(b);
    auto& world = PhysicsWorld::Instance();
    Frames(3);
    EXPECT_EQ(world.TouchingPairCount(), 0u) << "joined bodies pass through each other";
    // Each state comes up twice, so switching is also tested on a joint that has been switched
    // before.
    for (const bool on : {true, false, true, false}) {
        joint.SetEnableCollision(on);
        Frames(3);
        EXPECT_EQ(world.TouchingPairCount(), on ? 1u : 0u) << "collision switched " << (on ? "on" : "off");
    }
}

}  // namespace PhysicsTest

#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"

namespace PhysicsTest {

TEST_F(World, EachShapeComesToRestAtItsHeightOnAStaticMesh) {
    // The ground is a triangle mesh here: a plane of two triangles.
    auto& ground = scene->CreateRoot("Street");
    // Kept inactive while it is put together, so the collider already has its mesh when it becomes
    // active. The shapes below are built the same way.
    ground.SetActive(false);
    auto mesh = std::make_shared<MeshData>(MeshData::Plane(100, 100, 1));
    ground.AddComponent<MeshCollider>().sharedMesh = mesh;
    ground.SetActive(true);
    struct Case { const char* shape; float restY; };
    // Rest heights are half the box's 1 m side, the sphere's radius, and half the capsule's 1.8 m
    // height, which includes its round ends.
    const Case cases[] = {{"box", 0.5f}, {"sphere", 0.4f}, {"capsule", 0.9f}};
    float x = -6;
    for (const auto& c : cases) {
        auto& o = scene->CreateRoot(c.shape);
        o.SetActive(false);
        // x is advanced before use, giving -2, 2 and 6, far enough apart that the shapes do not
        // touch.
        o.GetTransform().localPosition = {x += 4, 2, 0};
        const std::string s = c.shape;
        if (s == "box") o.AddComponent<BoxCollider>();
        else if (s == "sphere") o.AddComponent<SphereCollider>().radius = 0.4f;
        else {
            auto& cap = o.AddComponent<CapsuleCollider>();
            cap.radius = 0.3f;
            cap.height = 1.8f;
        }
        auto& rb = o.AddComponent<RigidBody>();
        rb.freezeRotationX = rb.freezeRotationZ = true;  // stands upright
        o.SetActive(true);
    }
    Seconds(3);
    for (const auto& c : cases)
        EXPECT_NEAR(scene->Find(c.shape)->GetTransform().Position().y, c.restY, 0.03f) << c.shape;
}

}  // namespace PhysicsTest
