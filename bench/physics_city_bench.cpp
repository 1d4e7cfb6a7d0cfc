// A headless City frame with a car being driven, against a bare Bullet world
// that steps the same shapes and bodies at the same rate (with the car's four
// wheel rays). The first is the whole frame: scene, UI, audio, the game's
// components, physics with its reports. Aim: at most 1.5 times the bare world.
#include <benchmark/benchmark.h>

#include "bench_game_setup.h"

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/clock.h"
#include "platform/app/log.h"
#include "platform/data/app_settings.h"
#include "platform/data/resources.h"
#include "platform/data/scene_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/host_systems.h"
#include "platform/vehicle/vehicle_controller.h"
#include "registry/game_registry.h"

namespace {

using namespace Platform;

// Both benchmarks advance by this much simulated time per iteration: one hands it to
// Engine::RunFrame, the other adds it to its own accumulator, so their times per iteration can be
// compared.
constexpr double kFrame = 1.0 / 60.0;

// Each benchmark body opens its own CityRun, and the library may call a body several times while
// it settles on an iteration count, so the flag keeps the game setup to once per process.
void Setup() {
    static bool done = false;
    if (done) return;
    done = true;
    TorvikGame::ApplyGameSettings(SetUpGameForBench());
}

// The first car template, or a car built here when there is none.
SceneObject* SpawnCar(Scene& scene) {
    auto cars = Resources::LoadAllTemplates("Prefabs/Cars");
    if (!cars.empty())
        if (auto* car = Resources::Instantiate(*cars.front(), {0, 0.05f, 0}, Quat(1, 0, 0, 0))) return car;
    auto& car = scene.CreateRoot("BenchCar");
    // Kept inactive while the body, box, controller and wheels are attached, and switched on only
    // when the car is whole.
    car.SetActive(false);
    car.AddComponent<RigidBody>().mass = 1100;
    auto& box = car.AddComponent<BoxCollider>();
    box.center = {0, 0.62f, 0};
    box.size = {1.7f, 0.7f, 3.9f};
    car.AddComponent<VehicleController>();
    for (float x : {-0.77f, 0.77f})
        for (float z : {1.26f, -1.22f}) {
            auto& w = car.CreateChild("Wheel");
            // The new child is already counted here, so the names run from Wheel1 to Wheel4: left
            // x first, and front z before rear z on each side.
            w.name += std::to_string(car.Children().size());
            w.GetTransform().localPosition = {x, 0.4355f, z};
            w.AddComponent<WheelCollider>().radius = 0.3f;
        }
    car.SetActive(true);
    return &car;
}

// Times the physics world's part of the frame: two systems around it.
struct StepClock {
    // Written by StepStart and read by StepEnd within the same physics step.
    std::chrono::steady_clock::time_point start;
    // A running sum over steps, which the benchmark zeroes just before its timed loop.
    double seconds = 0;
};
StepClock g_stepClock;
struct StepStart : EngineSystem {
    void OnPhysicsStep(float) override { g_stepClock.start = std::chrono::steady_clock::now(); }
};
struct StepEnd : EngineSystem {
    void OnPhysicsStep(float) override {
        g_stepClock.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - g_stepClock.start).count();
    }
};
// The engine is given plain pointers to these two, so they are globals that outlive every CityRun.
StepStart g_stepStart;
StepEnd g_stepEnd;

struct CityRun {
    VehicleController* car = nullptr;
    int frame = 0;
    void Open() {
        Setup();
        // Registration order makes the bracket: StepStart goes in before the host systems and
        // StepEnd after them, so the measured span holds the host systems' physics step. Moving
        // either call changes what physics_us_per_frame means.
        Engine::AddSystem(&g_stepStart);
        StartHostSystems();
        Engine::AddSystem(&g_stepEnd);
        SceneManager::LoadScene("City");
        Engine::RunFrame(kFrame);
        Scene* scene = Engine::ActiveScene();
        // A floor under everything, in case the city has none at the start.
        auto& floor = scene->CreateRoot("BenchFloor");
        floor.SetActive(false);
        // With a height of 1 and its centre at -0.5, the floor's top face lies at y = 0, and it
        // reaches 1000 units out on each side.
        floor.GetTransform().localPosition = {0, -0.5f, 0};
        floor.AddComponent<BoxCollider>().size = {2000, 1, 2000};
        floor.SetActive(true);
        // A car already in the scene is preferred; one is spawned only when the search finds none.
        car = scene->FindObjectOfType<VehicleController>();
        if (!car) car = SpawnCar(*scene)->GetComponent<VehicleController>();
        // One simulated second of driving before any timing. It also moves the frame counter to
        // 60, so the timed part starts halfway through the first driving phase.
        for (int i = 0; i < 60; ++i) Frame();
    }
    // A driver in town: goes, turns and brakes in turn, below 40 km/h.
    void Frame() {
        // A phase lasts 120 frames (2 s) and the cycle 480 (8 s): straight, steer 0.5, steer -0.5,
        // then reverse throttle with no steering. Frame 250 gives 250 / 120 = 2, the second turn.
        const int phase = (frame++ / 120) % 4;
        float throttle = phase == 3 ? -1.0f : 1.0f;
        // Only forward throttle is cut above the limit; the -1 of the last phase goes through at
        // any speed.
        if (car && throttle > 0 && car->SpeedKmh() > 40) throttle = 0;
        if (car) car->SetInputs(throttle, phase == 1 ? 0.5f : phase == 2 ? -0.5f : 0.0f, false);
        Engine::RunFrame(kFrame);
    }
    // The scene goes first, while the engine and the host systems are still up. The next Open
    // registers all systems again.
    void Close() {
        SceneManager::Reset();
        Engine::Shutdown();
        StopHostSystems();
    }
};

void BM_CityFrameWithCar(benchmark::State& state) {
    CityRun run;
    run.Open();
    // Drops the steps timed during Open, so the sum covers only the frames of the loop below.
    g_stepClock.seconds = 0;
    for (auto _ : state) run.Frame();
    // A mean over frames, not over steps, since a frame need not hold exactly one physics step:
    // 0.5 s over 1000 frames gives 500.
    state.counters["physics_us_per_frame"] = g_stepClock.seconds * 1e6 / double(state.iterations());
    // The counts are read before Close, while the scene's bodies still exist.
    state.counters["bodies"] = double(PhysicsWorld::Instance().BodyCount());
    state.counters["colliders"] = double(PhysicsWorld::Instance().ColliderCount());
    run.Close();
}
BENCHMARK(BM_CityFrameWithCar)->Unit(benchmark::kMicrosecond);

// The same shapes and bodies in a bare Bullet world; the car's wheels as four
// ray tests and spring forces per step. Shapes are shared with the game's world.
void BM_BareBulletSameBodies(benchmark::State& state) {
    // The game is opened here only to supply shapes, transforms and masses; no game frame runs in
    // the timed loop. It must stay open until the bare world is finished with its shapes.
    CityRun run;
    run.Open();
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);  // as the game's world does
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    btRigidBody* carBody = nullptr;
    Engine::ActiveScene()->ForEachObject([&](SceneObject& o) {
        for (auto* c : o.GetComponents<Collider>()) {
            ColliderState* cs = c->State();
            if (!cs || !cs->object) continue;
            auto obj = std::make_unique<btCollisionObject>();
            // A borrowed pointer: the game's collider still owns the shape, and Bullet does not
            // take it over.
            obj->setCollisionShape(cs->shape.get());
            obj->setWorldTransform(cs->object->getWorldTransform());
            // Copying the flags keeps objects without contact response, such as triggers, from
            // turning solid in the bare world.
            obj->setCollisionFlags(cs->object->getCollisionFlags());
            // The XOR clears the static bit from the all-ones mask, so two statics never form a
            // pair and only moving bodies are tested against them.
            world.addCollisionObject(obj.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            statics.push_back(std::move(obj));
        }
        if (auto* rb = o.GetComponent<RigidBody>(); rb && rb->State()) {
            btRigidBody* src = rb->State()->body.get();
            motions.push_back(std::make_unique<btDefaultMotionState>(src->getWorldTransform()));
            btVector3 inertia(0, 0, 0);
            // Bullet stores the inverse mass, with 0 for a body that forces cannot move. Such a
            // body keeps mass 0 and zero inertia here; 1/1100 turns back into 1100.
            const btScalar mass = src->getInvMass() > 0 ? 1 / src->getInvMass() : 0;
            if (mass > 0) src->getCollisionShape()->calculateLocalInertia(mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(mass, motions.back().get(), src->getCollisionShape(), inertia);
            bodies.push_back(std::make_unique<btRigidBody>(info));
            world.addRigidBody(bodies.back().get());
            if (run.car && rb == run.car->Body()) carBody = bodies.back().get();
        }
    });
    const float step = Time::fixedDeltaTime();
    double acc = 0;
    const btVector3 mounts[4] = {{-0.77f, 0.43f, 1.26f}, {0.77f, 0.43f, 1.26f}, {-0.77f, 0.43f, -1.22f},
                                 {0.77f, 0.43f, -1.22f}};
    for (auto _ : state) {
        // Leftover time carries over between frames. With a step of 0.02, for example, the first
        // frame's 0.0167 runs no step, the second reaches 0.0333 and runs one, and the average is
        // five steps in six frames.
        acc += kFrame;
        while (acc >= step) {
            acc -= step;
            if (carBody) {
                const btTransform& t = carBody->getWorldTransform();
                // Only the rotation is applied, as this is a direction; the mounts are points and
                // take the full transform.
                const btVector3 down = t.getBasis() * btVector3(0, -1, 0);
                for (const auto& m : mounts) {
                    const btVector3 from = t * m, to = from + down * 0.5f;
                    btCollisionWorld::ClosestRayResultCallback cb(from, to);
                    world.rayTest(from, to, cb);
                    // The hit fraction runs from 0 to 1 along the 0.5 long ray, so the bracket is
                    // the spring's compression. A hit at 0.6 leaves 0.5 - 0.3 = 0.2, hence 8000
                    // along the car's up. applyForce wants its point relative to the centre of
                    // mass.
                    if (cb.hasHit())
                        carBody->applyForce(-down * (40000 * (0.5f - 0.5f * cb.m_closestHitFraction)),
                                            from - carBody->getCenterOfMassPosition());
                }
                carBody->applyCentralForce(t.getBasis() * btVector3(0, 0, 2000));
            }
            // Zero substeps turns off Bullet's own time splitting, so each call makes exactly one
            // step of this length. Bullet clears the forces afterwards, which is why they are
            // applied again on each pass.
            world.stepSimulation(step, 0, step);
        }
    }
    // The vectors were declared after the world and are destroyed before it, while the world's
    // destructor still walks the objects registered in it. Everything is therefore taken out
    // first.
    for (auto& b : bodies) world.removeRigidBody(b.get());
    for (auto& s : statics) world.removeCollisionObject(s.get());
    state.counters["bodies"] = double(bodies.size());
    state.counters["colliders"] = double(statics.size());
    run.Close();
}
BENCHMARK(BM_BareBulletSameBodies)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
