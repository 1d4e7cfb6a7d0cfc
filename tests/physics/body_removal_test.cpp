// A rigid body leaving while its colliders and wheels stay (destroyed, disabled, in
// either order), and a contact listener that replaces the scene. Under
// AddressSanitizer a fault here is a use after free.
#include <cmath>
#include <functional>
#include <string>

#include "physics/physics_support.h"
#include "platform/physics/collider.h"
#include "platform/physics/wheel_collider.h"

using namespace Platform;

namespace PhysicsTest {
namespace {

struct Car {
    SceneObject* root = nullptr;
    RigidBody* body = nullptr;
    BoxCollider* hull = nullptr;      // on the body's object
    BoxCollider* bumper = nullptr;    // on a child
    WheelCollider* wheel = nullptr;   // on a child
};

class BodyRemoval : public World {
protected:
    Car MakeCar() {
        Car c;
        c.root = &scene->CreateRoot("Car");
        c.root->SetActive(false);
        c.root->GetTransform().localPosition = {0, 1, 0};
        c.hull = &c.root->AddComponent<BoxCollider>();
        c.hull->size = {2, 0.5f, 4};
        c.body = &c.root->AddComponent<RigidBody>();
        c.body->mass = 1000;
        auto& bumper = c.root->CreateChild("Bumper");
        bumper.GetTransform().localPosition = {0, 0, 2.2f};
        c.bumper = &bumper.AddComponent<BoxCollider>();
        c.bumper->size = {2, 0.3f, 0.3f};
        auto& wheel = c.root->CreateChild("Wheel");
        wheel.GetTransform().localPosition = {1, 0, 1.5f};
        c.wheel = &wheel.AddComponent<WheelCollider>();
        c.root->SetActive(true);
        return c;
    }
};

TEST_F(BodyRemoval, CollidersAndWheelsOutliveTheirBodyInEveryOrder) {
    struct Case {
        const char* name;
        std::function<void(Car&)> act;
        std::size_t bodies, colliders;  // in the world afterwards (the ground included)
    };
    const Case cases[] = {
        {"body destroyed", [](Car& c) { Engine::Destroy(c.body); }, 0, 3},
        {"body disabled", [](Car& c) { c.body->SetEnabled(false); }, 0, 3},
        {"body disabled and enabled", [](Car& c) { c.body->SetEnabled(false); c.body->SetEnabled(true); }, 1, 3},
        {"body disabled, then destroyed", [](Car& c) { c.body->SetEnabled(false); Engine::Destroy(c.body); }, 0, 3},
        {"body destroyed, then colliders",
         [](Car& c) {
             Engine::Destroy(c.body);
             Engine::Destroy(c.hull);
             Engine::Destroy(c.bumper);
         },
         0, 1},
        {"colliders destroyed, then body",
         [](Car& c) {
             Engine::Destroy(c.hull);
             Engine::Destroy(c.bumper);
             Engine::Destroy(c.body);
         },
         0, 1},
        {"colliders disabled, then body destroyed",
         [](Car& c) {
             c.hull->SetEnabled(false);
             c.bumper->SetEnabled(false);
             Engine::Destroy(c.body);
         },
         0, 1},
        {"object deactivated, body destroyed, reactivated",
         [](Car& c) {
             c.root->SetActive(false);
             Engine::Destroy(c.body);
         },
         0, 3},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Ground();
        Car car = MakeCar();
        Frames(3);
        ASSERT_EQ(car.wheel->attachedRigidBody(), car.body);
        k.act(car);
        Frames(1);  // the destroy lands at the frame's end
        if (!car.root->activeSelf()) car.root->SetActive(true);
        Frames(30);  // the wheel keeps stepping with whatever is left
        EXPECT_EQ(PhysicsWorld::Instance().BodyCount(), k.bodies);
        EXPECT_EQ(PhysicsWorld::Instance().ColliderCount(), k.colliders);
        const std::string name = k.name;
        if (name.find("destroyed") != std::string::npos) {
            EXPECT_EQ(car.wheel->attachedRigidBody(), nullptr);
        }
        if (k.bodies == 0) {
            EXPECT_FALSE(car.wheel->isGrounded());
        }
        Vec3 pos;
        Quat rot;
        car.wheel->GetWorldPose(pos, rot);
        EXPECT_TRUE(std::isfinite(pos.y));
        Engine::Destroy(car.root);
        Engine::Destroy(scene->Find("Ground"));
        Frames(1);
        EXPECT_EQ(PhysicsWorld::Instance().BodyCount(), 0u);
        EXPECT_EQ(PhysicsWorld::Instance().ColliderCount(), 0u);
    }
}

TEST_F(BodyRemoval, AJointWhoseConnectedBodyGoesBreaks) {
    Ground();
    // Destroyed with the joint enabled, and with it disabled (it is built again when enabled).
    for (bool disabledFirst : {false, true}) {
        SCOPED_TRACE(disabledFirst);
        auto& car = DynamicBox("Car", {0, 0.5f, 0}, {2, 1, 4}, 1000);
        auto& trailer = DynamicBox("Trailer", {0, 0.5f, -4}, {2, 1, 3}, 300);
        auto& hitch = trailer.AddComponent<BallJoint>();
        hitch.anchor = {0, 0, 2};
        hitch.SetConnectedBody(car.GetComponent<RigidBody>());
        Frames(3);
        ASSERT_NE(hitch.State(), nullptr);
        if (disabledFirst) hitch.SetEnabled(false);
        Engine::Destroy(car.GetComponent<RigidBody>());
        Frames(1);
        EXPECT_EQ(hitch.connectedBody, nullptr);
        EXPECT_TRUE(hitch.IsBroken());
        hitch.SetEnabled(true);
        DynamicBox("Newcomer", {5, 0.5f, 0}, {1, 1, 1});  // every joint without a constraint is tried again
        Frames(30);
        EXPECT_TRUE(hitch.IsBroken());
        for (const char* n : {"Car", "Trailer", "Newcomer"}) Engine::Destroy(scene->Find(n));
        Frames(1);
    }
}

// Replaces the scene from inside a trigger report, as a finish line that loads the menu would.
class SceneSwitchOnEnter : public Component {
public:
    int heard = 0;
    void OnTriggerBegin(Collider&) override {
        ++heard;
        Engine::SetActiveScene(std::make_unique<Scene>("After"));
        ++heard;  // still here: the old scene goes when the frame is over
    }
};

TEST_F(BodyRemoval, AContactListenerCanReplaceTheScene) {
    auto& zone = scene->CreateRoot("Zone");
    zone.SetActive(false);
    auto& t = zone.AddComponent<BoxCollider>();
    t.size = {4, 4, 4};
    t.isTrigger = true;
    auto& listener = zone.AddComponent<SceneSwitchOnEnter>();
    zone.SetActive(true);
    // Two bodies fall into it, so more reports are due after the switch.
    DynamicBox("A", {0, 0.5f, 0}, {1, 1, 1});
    DynamicBox("B", {1, 0.5f, 0}, {1, 1, 1});
    int heard = 0;
    for (int i = 0; i < 30 && Engine::ActiveScene()->Name() != "After"; ++i) {
        heard = listener.heard;
        Frames(1);
    }
    EXPECT_EQ(heard, 0);
    ASSERT_EQ(Engine::ActiveScene()->Name(), "After");
    EXPECT_EQ(PhysicsWorld::Instance().BodyCount(), 0u);
    Frames(10);
    EXPECT_EQ(PhysicsWorld::Instance().ColliderCount(), 0u);
}

}  // namespace
}  // namespace PhysicsTest
