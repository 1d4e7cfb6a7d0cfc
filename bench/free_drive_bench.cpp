// A ten-minute free drive through the City, headless at 60 frames a second on
// one core, with the car kept moving the whole run: a driver follows a route
// round the town's outer streets through the player's own inputs (the
// "Horizontal" and "Vertical" axes), steering at a point ahead on the route,
// slowing for the corners; a car stuck for three seconds is put back on the
// route. In the same process a bare Bullet world with the same static shapes
// and a four-wheel btRaycastVehicle of the same size and mass drives the same
// route at the same step for the same time: the peer.
//
//     ./build/bench_free_drive_bench [FRAMES]
//
// prints, besides a summary line:
//     distance driven: N m
//     real-time factor: N
//     ratio to bare Bullet: R      (our wall time / the bare engine's)
// Aims: at least 3 km in the 600 s, at least 800 times real time, within 2 times the bare engine.
#include <sys/resource.h>
#include <time.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench_game_setup.h"
#include "platform/ads/ad_mediation.h"
#include "platform/ads/ad_sim_config.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"
#include "platform/vehicle/vehicle_controller.h"

using namespace Platform;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kLane = 118.25f;  // the right-hand lane of the outer streets (centre lines at +-120 m)

// Clockwise round the town from the free drive's start (x -118.25, heading +z).
const std::array<Vec3, 4> kCorners = {Vec3(-kLane, 0, kLane), Vec3(kLane, 0, kLane), Vec3(kLane, 0, -kLane),
                                      Vec3(-kLane, 0, -kLane)};

// Where to steer and how fast to go, from where the car is on the route.
struct Route {
    int next = 0;  // the corner driven towards

    // Advances past corners reached; returns the point to steer at and the speed wanted (km/h).
    std::pair<Vec3, float> Aim(const Vec3& pos) {
        Vec3 flat(pos.x, 0, pos.z);
        if (glm::length(kCorners[static_cast<size_t>(next)] - flat) < 9.0f) next = (next + 1) % 4;
        const Vec3 to = kCorners[static_cast<size_t>(next)];
        const Vec3 from = kCorners[static_cast<size_t>((next + 3) % 4)];
        const Vec3 dir = glm::normalize(to - from);
        // The point 10 m ahead of the car's foot on the segment (or round the corner).
        const float along = glm::dot(flat - from, dir) + 10.0f;
        const float length = glm::length(to - from);
        Vec3 target = from + dir * std::min(along, length);
        if (along > length) {
            const Vec3 after = kCorners[static_cast<size_t>((next + 1) % 4)];
            target = to + glm::normalize(after - to) * (along - length);
        }
        const float toCorner = glm::length(to - flat);
        const float speed = toCorner < 35.0f ? 22.0f : 55.0f;
        return {target, speed};
    }
    // The start of the segment being driven, facing along it: where a stuck car is put back.
    std::pair<Vec3, float> Restart(const Vec3& pos) const {
        const Vec3 to = kCorners[static_cast<size_t>(next)];
        const Vec3 from = kCorners[static_cast<size_t>((next + 3) % 4)];
        const Vec3 dir = glm::normalize(to - from);
        const float along = std::clamp(glm::dot(Vec3(pos.x, 0, pos.z) - from, dir), 0.0f, glm::length(to - from) - 20.0f);
        return {from + dir * along, std::atan2(dir.x, dir.z)};
    }
};

// Steering and throttle, -1..1, for a car at pos heading yaw (radians, 0 = +z) going speedKmh.
std::pair<float, float> Controls(const Vec3& pos, float yaw, float speedKmh, const Vec3& target, float wanted) {
    const Vec3 d = target - pos;
    float err = std::atan2(d.x, d.z) - yaw;
    while (err > 3.14159265f) err -= 6.2831853f;
    while (err < -3.14159265f) err += 6.2831853f;
    const float steer = std::clamp(err * 2.2f, -1.0f, 1.0f);
    float throttle = speedKmh < wanted ? 1.0f : 0.0f;
    if (speedKmh > wanted + 12.0f) throttle = -1.0f;
    return {steer, throttle};
}

float YawOf(const Quat& q) {
    const Vec3 f = q * Vec3(0, 0, 1);
    return std::atan2(f.x, f.z);
}

// Seconds of processor time this thread has had: on a shared machine a steadier measure than the wall.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

long PeakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// The same shapes and a four-wheel btRaycastVehicle, stepped like the game's world.
struct BareWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btRigidBody>> statics;
    std::unique_ptr<btBoxShape> chassisShape;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> chassis;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    btRaycastVehicle::btVehicleTuning tuning;
    Route route;
    double distance = 0;

    BareWorld(Scene& scene, SceneObject& car, const Vec3& start, float startYaw) {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);  // as the game's world does
        scene.ForEachObject([&](SceneObject& o) {
            for (auto* c : o.GetComponents<Collider>()) {
                ColliderState* cs = c->State();
                if (!cs || !cs->object || c->isTrigger) continue;  // static solid shapes only
                // Static rigid bodies: the vehicle's ray caster only stands on bodies.
                auto obj = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, cs->shape.get()));
                obj->setWorldTransform(cs->object->getWorldTransform());
                obj->setFriction(0.8f);
                world.addRigidBody(obj.get(), btBroadphaseProxy::StaticFilter,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
                statics.push_back(std::move(obj));
            }
        });
        // The car: its first box as the chassis, its mass, its wheels where its wheel colliders are.
        auto* body = car.GetComponent<RigidBody>();
        auto* box = car.GetComponent<BoxCollider>();
        const Vec3 half = box ? box->size * 0.5f : Vec3(0.85f, 0.35f, 2.0f);
        const Vec3 centre = box ? box->center : Vec3(0, 0.6f, 0);
        chassisShape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
        compound = std::make_unique<btCompoundShape>();
        btTransform local;
        local.setIdentity();
        local.setOrigin(btVector3(centre.x, centre.y, centre.z));
        compound->addChildShape(local, chassisShape.get());
        const float mass = body ? body->mass : 1200.0f;
        btVector3 inertia;
        compound->calculateLocalInertia(mass, inertia);
        btTransform t;
        t.setIdentity();
        t.setOrigin(btVector3(start.x, start.y + 0.3f, start.z));
        t.setRotation(btQuaternion(btVector3(0, 1, 0), startYaw));
        motion = std::make_unique<btDefaultMotionState>(t);
        chassis = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, motion.get(), compound.get(), inertia));
        chassis->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(chassis.get());
        raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
        vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis.get(), raycaster.get());
        vehicle->setCoordinateSystem(0, 1, 2);
        world.addAction(vehicle.get());
        std::vector<WheelCollider*> wheels;
        car.GetComponentsInChildren(wheels);
        for (WheelCollider* w : wheels) {
            const Vec3 p = w->transform().localPosition;
            tuning.m_suspensionStiffness = w->suspensionSpring / mass;
            tuning.m_suspensionDamping = w->suspensionDamper / mass;
            tuning.m_suspensionCompression = tuning.m_suspensionDamping;
            tuning.m_frictionSlip = w->forwardGrip * 1.5f;
            tuning.m_maxSuspensionForce = mass * 40.0f;
            vehicle->addWheel(btVector3(p.x, p.y, p.z), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                              w->suspensionDistance, w->radius, tuning, p.z > 0);
        }
    }
    ~BareWorld() {
        world.removeAction(vehicle.get());
        world.removeRigidBody(chassis.get());
        for (auto& s : statics) world.removeRigidBody(s.get());
    }
    void Step(float step) {
        const btTransform& t = chassis->getWorldTransform();
        const Vec3 pos(t.getOrigin().x(), t.getOrigin().y(), t.getOrigin().z());
        const btVector3 f = t.getBasis() * btVector3(0, 0, 1);
        const float yaw = std::atan2(f.x(), f.z());
        const float kmh = vehicle->getCurrentSpeedKmHour();
        const auto [target, wanted] = route.Aim(pos);
        const auto [steer, throttle] = Controls(pos, yaw, std::abs(kmh), target, wanted);
        for (int i = 0; i < vehicle->getNumWheels(); ++i) {
            const bool front = vehicle->getWheelInfo(i).m_bIsFrontWheel;
            vehicle->setSteeringValue(front ? steer * 0.6f : 0.0f, i);
            vehicle->applyEngineForce(front && throttle > 0 ? throttle * 2500.0f : 0.0f, i);
            vehicle->setBrake(throttle < 0 ? 800.0f : 0.0f, i);
        }
        world.stepSimulation(step, 0, step);
        const btVector3 o = chassis->getWorldTransform().getOrigin();
        distance += glm::length(Vec3(o.x(), 0, o.z()) - Vec3(pos.x, 0, pos.z));
        // Stuck for three seconds: back on the route, as the game's car is.
        stuckSteps = std::abs(kmh) < 2.0f ? stuckSteps + 1 : 0;
        if (stuckSteps * step > 3.0f) {
            const auto [at, yaw] = route.Restart(pos);
            btTransform back;
            back.setIdentity();
            back.setOrigin(btVector3(at.x, pos.y + 0.3f, at.z));
            back.setRotation(btQuaternion(btVector3(0, 1, 0), yaw));
            chassis->setWorldTransform(back);
            chassis->setLinearVelocity(btVector3(0, 0, 0));
            chassis->setAngularVelocity(btVector3(0, 0, 0));
            stuckSteps = 0;
            ++resets;
        }
    }
    int stuckSteps = 0, resets = 0;
};

}  // namespace

int main(int argc, char** argv) {
    TorvikGame::ApplyGameSettings(SetUpGameForBench());
    PlayerPrefs::SetString("CurrentScene", "City");
    auto config = Ads::ParseAdSimConfig("seed=3,fill=0");
    Ads::AdMediation::Install(std::make_unique<Ads::SimulatedAdNetwork>(*config.config));
    StartHostSystems();
    SceneManager::LoadScene("City");
    Engine::RunFrame(kFrame);
    Engine::RunFrame(kFrame);
    auto* car = Engine::ActiveScene()->FindObjectOfType<VehicleController>();
    if (!car || !car->Body()) {
        std::fprintf(stderr, "free drive: no car in the City\n");
        return 1;
    }
    RigidBody& body = *car->Body();
    const Vec3 start = body.SimulatedPosition();
    const float startYaw = YawOf(car->transform().Rotation());
    const int frames = argc > 1 ? std::atoi(argv[1]) : 10 * 60 * 60;  // a shorter run for profiling

    // The game: every frame whole (input, physics, the game's components, UI and sound), no drawing.
    Route route;
    double distance = 0;
    int resets = 0, stuckFrames = 0;
    Vec3 last = start;
    const auto begin = std::chrono::steady_clock::now();
    const double cpuBegin = ThreadCpuSeconds();
    for (int f = 0; f < frames; ++f) {
        const Vec3 pos = body.SimulatedPosition();
        distance += glm::length(Vec3(pos.x - last.x, 0, pos.z - last.z));
        last = pos;
        const float kmh = car->SpeedKmh();
        stuckFrames = std::abs(kmh) < 2.0f ? stuckFrames + 1 : 0;
        if (stuckFrames > 180) {  // three seconds without moving: back on the route
            const auto [at, yaw] = route.Restart(pos);
            body.MovePosition(Vec3(at.x, pos.y + 0.3f, at.z));
            body.MoveRotation(glm::angleAxis(yaw, Vec3(0, 1, 0)));
            body.SetVelocity(Vec3(0));
            body.SetAngularVelocity(Vec3(0));
            last = Vec3(at.x, pos.y, at.z);
            stuckFrames = 0;
            ++resets;
        }
        const auto [target, wanted] = route.Aim(pos);
        const auto [steer, throttle] = Controls(pos, YawOf(car->transform().Rotation()), std::abs(kmh), target, wanted);
        Input::InjectAxis("Horizontal", steer);
        Input::InjectAxis("Vertical", throttle);
        Engine::RunFrame(kFrame);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    const double cpu = ThreadCpuSeconds() - cpuBegin;
    const double played = frames * kFrame;

    // The peer: the same shapes, the same time at the same step.
    BareWorld bare(*Engine::ActiveScene(), car->gameObject(), start, startYaw);
    const float step = Time::fixedDeltaTime();
    const int steps = static_cast<int>(std::lround(played / step));
    const auto bareBegin = std::chrono::steady_clock::now();
    const double bareCpuBegin = ThreadCpuSeconds();
    for (int i = 0; i < steps; ++i) {
        bare.Step(step);
    }
    const double bareWall = std::chrono::duration<double>(std::chrono::steady_clock::now() - bareBegin).count();
    const double bareCpu = ThreadCpuSeconds() - bareCpuBegin;

    std::printf("free drive: %d frames (%.0f s of play) in %.2f s, %d put back on the route; bare Bullet (%zu static "
                "shapes, %d steps, drove %.0f m, %d put back) in %.2f s; peak RSS %.1f MB\n",
                frames, played, wall, resets, bare.statics.size(), steps, bare.distance, bare.resets, bareWall,
                PeakRssKb() / 1024.0);
    std::printf("processor time: game %.2f s (%.0fx real time), bare Bullet %.2f s, ratio %.2f\n", cpu, played / cpu,
                bareCpu, cpu / bareCpu);
    std::printf("distance driven: %.0f m\n", distance);
    std::printf("real-time factor: %.0f\n", played / wall);
    std::printf("ratio to bare Bullet: %.2f\n", wall / bareWall);
    SceneManager::Reset();
    Engine::Shutdown();
    StopHostSystems();
    Ads::AdMediation::Install(nullptr);
    return 0;
}
