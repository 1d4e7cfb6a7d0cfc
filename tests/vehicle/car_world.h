/*
 * Runs a driving scene on simulated time, so a test can hold inputs for a number of seconds and
 * then look at the car. SetUp resets the clock, time, physics and preferences that the tests share
 * and gives the engine an empty scene. A test then lays the ground, spawns a car and advances it
 * with Drive, ReachSpeed or Frames, all of which step the engine at 60 frames a second. The scene,
 * car, controller and body pointers are borrowed: the engine holds the scene, and another Spawn
 * replaces the car's three.
 */
#pragma once
// A flat world for driving tests: a wide ground, and a small car built in code
// (or from a car template) standing at the origin facing +z.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/app/clock.h"
#include "platform/app/log.h"
#include "platform/data/resources.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/physics/box_collider.h"
#include "platform/prefs/player_prefs.h"
#include "registry/game_registry.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"
#include "platform/runtime/host_systems.h"
#include "platform/vehicle/vehicle_controller.h"

namespace VehicleTest {

using namespace Platform;

inline SceneObject& BuildTestCar(Scene& scene, Vec3 at) {
    auto& car = scene.CreateRoot("TestCar");
    // The car stays inactive until its fields are set and its wheels and lights exist, so nothing
    // starts up on a half-built car.
    car.SetActive(false);
    car.tag = "Player";
    car.GetTransform().localPosition = at;
    auto& rb = car.AddComponent<RigidBody>();
    rb.mass = 1100;
    rb.angularDrag = 0.3f;
    rb.drag = 0.02f;
    rb.centerOfMass = {0, 0.5f, 0};
    auto& body = car.AddComponent<BoxCollider>();
    // The box's underside is at 0.62 - 0.35 = 0.27 above the car's origin, which keeps the body
    // clear of flat ground.
    body.center = {0, 0.62f, 0};
    body.size = {1.7f, 0.7f, 3.9f};
    auto& vc = car.AddComponent<VehicleController>();
    vc.enginePower = 70;
    vc.maxSpeed = 165;
    vc.brakePower = 3000;
    vc.maxSteerAngle = 38;
    auto& wheels = car.CreateChild("Wheels");
    const struct { const char* name; float x, z; } places[] = {
        {"FrontLeft", -0.77f, 1.26f}, {"FrontRight", 0.77f, 1.26f},
        {"RearLeft", -0.77f, -1.22f}, {"RearRight", 0.77f, -1.22f}};
    for (const auto& p : places) {
        auto& w = wheels.CreateChild(p.name);
        // The mounting height is less than radius plus suspension travel (0.5), so a car placed at
        // ground level has its wheels within reach of the ground.
        w.GetTransform().localPosition = {p.x, 0.4355f, p.z};
        auto& wc = w.AddComponent<WheelCollider>();
        wc.radius = 0.3f;
        wc.suspensionDistance = 0.2f;
        wc.suspensionSpring = 41000;
        wc.suspensionDamper = 4500;
        wc.forwardGrip = 1.15f;
        wc.sidewaysGrip = 1.15f;
    }
    car.CreateChild("BrakeLights").SetActive(false);
    car.CreateChild("ReverseLights").SetActive(false);
    car.SetActive(true);
    return car;
}

class CarWorld : public ::testing::Test {
protected:
    Scene* scene = nullptr;
    SceneObject* car = nullptr;
    VehicleController* vc = nullptr;
    RigidBody* rb = nullptr;

    void SetUp() override {
        Clock::UseSimulated(true);
        Clock::Reset();
        Time::Reset();
        // The physics step is longer than a test frame: six frames of 1/60 s span five steps, so
        // not every frame moves the car.
        Time::setFixedDeltaTime(0.02f);
        Physics::ResetLayerCollisions();
        PhysicsWorld::Instance().Reset();
        // Types are registered once per process, unlike the resets above, which run for each test.
        static bool registered = false;
        if (!registered) {
            RegisterHostComponents();
            TorvikGame::RegisterGameComponents();  // car templates carry the game's components too
            registered = true;
        }
        PlayerPrefs::OpenInMemory();
        // TORVIK_ASSETS points the car templates elsewhere (trying out a car's figures).
        const char* assets = std::getenv("TORVIK_ASSETS");
        Resources::SetRoot(assets ? assets : std::string(TORVIK_SOURCE_DIR) + "/assets");
        Engine::AddSystem(&PhysicsWorld::Instance());
        auto s = std::make_unique<Scene>("Drive");
        // The raw pointer is taken before the move, as `s` is empty afterwards.
        scene = s.get();
        Engine::SetActiveScene(std::move(s));
    }
    void TearDown() override {
        Engine::Shutdown();
        PhysicsWorld::Instance().Reset();
        PlayerPrefs::Close();
    }

    SceneObject& Box(const std::string& name, Vec3 pos, Vec3 size, Vec3 euler = {0, 0, 0}) {
        auto& o = scene->CreateRoot(name);
        // Switched on only after the collider has its size, so the box never goes live with a
        // default one.
        o.SetActive(false);
        o.GetTransform().localPosition = pos;
        o.GetTransform().localRotation = QuatFromEuler(euler);
        o.AddComponent<BoxCollider>().size = size;
        o.SetActive(true);
        return o;
    }
    // The slab is 1 thick and centred at -0.5, so its top is at y = 0.
    void Ground() { Box("Ground", {0, -0.5f, 0}, {400, 1, 400}); }

    // The test car, or a car template ("Prefabs/Cars/00-hatchback"), on the ground at `at`.
    void Spawn(const std::string& templ = "", Vec3 at = {0, 0, 0}, Vec3 euler = {0, 0, 0}) {
        // Cleared first because a failed ASSERT leaves only this method, not the test that called
        // it. Drive and ReachSpeed then find no controller and return, instead of using the
        // previous car's.
        vc = nullptr;
        rb = nullptr;
        if (templ.empty()) {
            car = &BuildTestCar(*scene, at);
            car->GetTransform().localRotation = QuatFromEuler(euler);
            // BuildTestCar returns a car that is already active, so it is switched off and on
            // again to start from the new rotation.
            car->SetActive(false);
            car->SetActive(true);
        } else {
            car = Resources::Instantiate(Resources::LoadTemplate(templ), at, QuatFromEuler(euler));
            ASSERT_NE(car, nullptr) << templ;
        }
        vc = car->GetComponent<VehicleController>();
        rb = car->GetComponent<RigidBody>();
        ASSERT_NE(vc, nullptr);
        ASSERT_NE(rb, nullptr);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::RunFrame(1.0 / 60.0);
    }
    // Holds the inputs for a time, as the driver input does each frame.
    void Drive(float throttle, float steering, bool handbrake, double seconds) {
        if (!vc) return;  // the spawn failed, and said so
        // Adding a half rounds to the nearest frame: 0.2 s gives 12 frames, even if the product
        // comes out just under 12.
        const int n = int(seconds * 60 + 0.5);
        for (int i = 0; i < n; ++i) {
            vc->SetInputs(throttle, steering, handbrake);
            Engine::RunFrame(1.0 / 60.0);
        }
    }
    // Accelerates straight until the car goes at least kmh (at most 20 s).
    bool ReachSpeed(float kmh, float steering = 0) {
        if (!vc) return false;
        // 1200 frames are the 20 seconds. Speed is tested before each frame, so a car already fast
        // enough is not driven further.
        for (int i = 0; i < 1200; ++i) {
            if (vc->SpeedKmh() >= kmh) return true;
            vc->SetInputs(1, steering, false);
            Engine::RunFrame(1.0 / 60.0);
        }
        return false;
    }
    Vec3 Pos() const { return car->GetTransform().Position(); }
};

}  // namespace VehicleTest
