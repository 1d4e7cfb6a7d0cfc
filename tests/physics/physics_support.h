#pragma once
// A small world for physics tests: a scene of hand-built objects, stepped
// frame by frame at 60 frames a second with the physics at 50 Hz.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/app/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"

namespace PhysicsTest {

class World : public ::testing::Test {
protected:
    Platform::Scene* scene = nullptr;

    void SetUp() override {
        using namespace Platform;
        Clock::UseSimulated(true);
        Clock::Reset();
        Time::Reset();
        Time::setFixedDeltaTime(0.02f);
        Physics::ResetLayerCollisions();
        PhysicsWorld::Instance().Reset();
        Engine::AddSystem(&PhysicsWorld::Instance());
        auto s = std::make_unique<Scene>("Test");
        scene = s.get();
        Engine::SetActiveScene(std::move(s));
    }
    void TearDown() override {
        Platform::Engine::Shutdown();
        Platform::PhysicsWorld::Instance().Reset();
    }

    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) Platform::Engine::RunFrame(dt);
    }
    void Seconds(double s) { Frames(int(s * 60.0 + 0.5)); }

    // A static box: the ground is a wide one whose top is at y = 0.
    Platform::SceneObject& StaticBox(const std::string& name, Platform::Vec3 pos, Platform::Vec3 size) {
        auto& o = scene->CreateRoot(name);
        o.SetActive(false);  // fields are set before it joins the world
        o.GetTransform().localPosition = pos;
        o.AddComponent<Platform::BoxCollider>().size = size;
        o.SetActive(true);
        return o;
    }
    // Re-joins the world after fields changed.
    static void Rejoin(Platform::SceneObject& o) {
        o.SetActive(false);
        o.SetActive(true);
    }
    Platform::SceneObject& Ground() { return StaticBox("Ground", {0, -0.5f, 0}, {200, 1, 200}); }

    Platform::SceneObject& DynamicBox(const std::string& name, Platform::Vec3 pos, Platform::Vec3 size,
                                      float mass = 1) {
        auto& o = scene->CreateRoot(name);
        o.SetActive(false);
        o.GetTransform().localPosition = pos;
        o.AddComponent<Platform::BoxCollider>().size = size;
        o.AddComponent<Platform::RigidBody>().mass = mass;
        o.SetActive(true);
        return o;
    }
};

}  // namespace PhysicsTest
