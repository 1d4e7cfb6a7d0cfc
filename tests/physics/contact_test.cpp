// Trigger and collision reports: their order, one begin per touching pair,
// exits when the other side goes, and no reports to a component that goes.
#include <string>
#include <vector>

#include "physics/physics_support.h"
#include "platform/physics/collider.h"

using namespace Platform;

namespace PhysicsTest {
namespace {

std::vector<std::string>* g_log = nullptr;

// Writes every report it hears as "who:kind:other".
class Recorder : public Component {
public:
    std::string who;
    bool destroySelfOnBegin = false;
    bool deactivateOtherOnBegin = false;
    void Note(const char* kind, const std::string& other) {
        if (g_log) g_log->push_back(who + ":" + kind + ":" + other);
    }
    void OnTriggerBegin(Collider& o) override {
        Note("begin", o.gameObject().name);
        if (destroySelfOnBegin) Engine::Destroy(this);
        if (deactivateOtherOnBegin) o.gameObject().SetActive(false);
    }
    void OnTriggerStay(Collider& o) override { Note("stay", o.gameObject().name); }
    void OnTriggerEnd(Collider& o) override { Note("end", o.gameObject().name); }
    void OnCollisionBegin(const Collision& c) override {
        Note("hit", c.gameObject->name);
        lastSpeed = c.relativeSpeed;
        lastPoint = c.point;
    }
    float lastSpeed = 0;
    Vec3 lastPoint{0};
};

class Contacts : public World {
protected:
    std::vector<std::string> log;
    void SetUp() override {
        World::SetUp();
        g_log = &log;
    }
    void TearDown() override {
        g_log = nullptr;
        World::TearDown();
    }
    Recorder& Listen(SceneObject& o, const std::string& who) {
        auto& r = o.AddComponent<Recorder>();
        r.who = who;
        return r;
    }
    SceneObject& Trigger(const std::string& name, Vec3 pos, Vec3 size) {
        auto& t = StaticBox(name, pos, size);
        t.GetComponent<BoxCollider>()->isTrigger = true;
        Rejoin(t);
        return t;
    }
    // A sphere that slides without gravity through whatever stands in its way.
    SceneObject& Mover(Vec3 pos, Vec3 velocity) {
        auto& o = scene->CreateRoot("Ball");
        o.SetActive(false);
        o.GetTransform().localPosition = pos;
        o.AddComponent<SphereCollider>().radius = 0.25f;
        auto& rb = o.AddComponent<RigidBody>();
        rb.useGravity = false;
        o.SetActive(true);
        rb.SetVelocity(velocity);
        return o;
    }
    int Count(const std::string& entry) const { return int(std::count(log.begin(), log.end(), entry)); }
};

TEST_F(Contacts, ATriggerReportsBeginStaysAndEndInThatOrderOnBothSides) {
    auto& zone = Trigger("Zone", {0, 0, 0}, {2, 2, 2});
    Listen(zone, "zone");
    auto& ball = Mover({-3, 0, 0}, {2, 0, 0});
    Listen(ball, "ball");
    Seconds(4);  // crosses the zone: 2 m wide plus the ball, at 2 m/s
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], "zone:begin:Ball");
    EXPECT_EQ(log[1], "ball:begin:Zone");
    EXPECT_EQ(Count("zone:begin:Ball"), 1);
    EXPECT_EQ(Count("zone:end:Ball"), 1);
    EXPECT_EQ(Count("ball:end:Zone"), 1);
    EXPECT_GT(Count("zone:stay:Ball"), 20);
    // Stays come between the begin and the end, never after.
    const auto end = std::find(log.begin(), log.end(), "zone:end:Ball");
    EXPECT_EQ(std::count(end, log.end(), "zone:stay:Ball"), 0);
    // The ball passed through: a trigger does not push.
    EXPECT_GT(ball.GetTransform().Position().x, 2.0f);
}

TEST_F(Contacts, ATriggerIsNarrowPhaseNotItsBox) {
    // A thin diagonal trigger: its box covers the ball's path, its shape does not.
    auto& zone = Trigger("Zone", {0, 0, 0}, {8, 0.2f, 0.2f});
    zone.GetTransform().localRotation = QuatFromEuler({0, 45, 0});
    Rejoin(zone);
    Listen(zone, "zone");
    Mover({2.2f, 0, -4}, {0, 0, 0});  // inside the box's corner, far from the bar
    Frames(10);
    EXPECT_EQ(Count("zone:begin:Ball"), 0);
    auto& ball2 = Mover({0, 0, -3}, {0, 0, 3});
    ball2.name = "Ball2";
    Seconds(2);
    EXPECT_EQ(Count("zone:begin:Ball2"), 1);
}

TEST_F(Contacts, LeavingAnyWayInsideATriggerEndsIt) {
    struct Case { const char* how; };
    for (const char* how : {"deactivate", "disable", "destroy", "disableBody"}) {
        log.clear();
        auto& zone = Trigger(std::string("Zone-") + how, {0, 0, 20}, {2, 2, 2});
        Listen(zone, "zone");
        auto& ball = Mover({0, 0, 20}, {0, 0, 0});
        Frames(3);
        ASSERT_EQ(Count("zone:begin:Ball"), 1) << how;
        const std::string h = how;
        if (h == "deactivate") ball.SetActive(false);
        else if (h == "disable") ball.GetComponent<SphereCollider>()->SetEnabled(false);
        else if (h == "destroy") Engine::Destroy(&ball);
        else ball.GetComponent<RigidBody>()->SetEnabled(false);  // the collider stays, as a static one
        Frames(3);
        if (h == "disableBody") {
            EXPECT_EQ(Count("zone:begin:Ball"), 1) << how;  // a static collider touching a static trigger: no pair
        }
        EXPECT_EQ(Count("zone:end:Ball"), 1) << how;
        Engine::Destroy(&zone);
        if (h != "destroy") Engine::Destroy(&ball);
        Frames(1);
    }
}

TEST_F(Contacts, ABodyAsleepInsideATriggerStaysInsideAndLeavesWhenItMoves) {
    Ground();
    auto& bay = Trigger("Bay", {0, 1, 0}, {4, 2, 6});
    Listen(bay, "bay");
    auto& box = DynamicBox("Box", {0, 0.5f, 0}, {1, 1, 2}, 500);
    Seconds(4);
    ASSERT_TRUE(box.GetComponent<RigidBody>()->IsSleeping());
    EXPECT_EQ(Count("bay:begin:Box"), 1);
    EXPECT_EQ(Count("bay:end:Box"), 0);  // asleep is still inside
    box.GetComponent<RigidBody>()->SetVelocity({0, 0, 12});
    Seconds(2);
    EXPECT_EQ(Count("bay:end:Box"), 1);
}

TEST_F(Contacts, AComponentDestroyedByAReportHearsNoMore) {
    auto& zone = Trigger("Zone", {0, 0, 0}, {2, 2, 2});
    Listen(zone, "zone").destroySelfOnBegin = true;
    Mover({0, 0, 0}, {0, 0, 0});
    Frames(10);
    EXPECT_EQ(log, std::vector<std::string>{"zone:begin:Ball"});
}

TEST_F(Contacts, AReportThatDeactivatesTheOtherSideEndsThePairOnce) {
    auto& zone = Trigger("Zone", {0, 0, 0}, {2, 2, 2});
    Listen(zone, "zone").deactivateOtherOnBegin = true;
    auto& ball = Mover({0, 0, 0}, {0, 0, 0});
    Listen(ball, "ball");
    Frames(10);
    // The ball went inside the zone's report: it hears nothing; the zone hears its end.
    EXPECT_EQ(log, (std::vector<std::string>{"zone:begin:Ball", "zone:end:Ball"}));
    EXPECT_FALSE(ball.activeSelf());
}

TEST_F(Contacts, OneCollisionBeginPerTouchingPairOfBodies) {
    Ground();
    auto& wall = StaticBox("Wall", {0, 1, 3}, {6, 2, 0.4f});
    Listen(wall, "wall");
    // A body of two colliders (a box and a child box) that drives into the wall and rests against it.
    auto& car = DynamicBox("Car", {0, 0.4f, 0}, {1.6f, 0.8f, 3}, 1000);
    auto& nose = car.CreateChild("Nose");
    nose.GetTransform().localPosition = {0, 0, 1.4f};
    nose.AddComponent<BoxCollider>().size = {1.6f, 0.8f, 0.4f};
    Rejoin(car);
    Listen(car, "car");
    car.GetComponent<RigidBody>()->SetVelocity({0, 0, 6});
    Seconds(3);
    EXPECT_EQ(Count("wall:hit:Car"), 1);
    EXPECT_EQ(Count("car:hit:Wall"), 1);
    // The ground touches the car from the start: one begin for it too, not one a step.
    EXPECT_EQ(Count("car:hit:Ground"), 1);
    auto* r = wall.GetComponent<Recorder>();
    EXPECT_GT(r->lastSpeed, 1.0f);
    EXPECT_LT(r->lastSpeed, 6.0f);
}

TEST_F(Contacts, ReportsComeAfterTheStepAndTheWorldIsStillWhileTheyRun) {
    // A report that moves the other body: the world sees it at the next step only.
    class Mover2 : public Component {
    public:
        void OnTriggerBegin(Collider& o) override {
            o.gameObject().GetTransform().localPosition = {50, 0, 0};
            delta = Time::deltaTime();
        }
        float delta = 0;
    };
    auto& zone = Trigger("Zone", {0, 0, 0}, {2, 2, 2});
    auto& m = zone.AddComponent<Mover2>();
    auto& ball = Mover({0, 0, 0}, {0, 0, 0});
    Frames(5);
    EXPECT_FLOAT_EQ(m.delta, Time::fixedDeltaTime());  // reports belong to the step
    EXPECT_NEAR(ball.GetTransform().Position().x, 50.0f, 0.01f);  // teleported, not pulled back by physics
}

}  // namespace
}  // namespace PhysicsTest
