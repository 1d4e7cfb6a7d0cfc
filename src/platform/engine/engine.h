#pragma once
// The frame loop of the host runtime. One frame, in this order (Engine::RunFrame
// is the same list, step by step):
//   1. systems' frame start (the scene manager activates a loaded scene whose
//      activation is allowed)
//   2. due real-time timers, then main-thread tasks posted since the last frame
//   3. input
//   4. physics, zero or more fixed steps (at most Time::maxStepsPerFrame()).
//      First the systems' physics-begin pass puts every body back at its
//      simulated pose (what was drawn between steps is never read by a step).
//      Each step: OnStart of components not yet started; OnPhysicsStep(step) of
//      started components (Time::deltaTime() is the step too); the systems'
//      step: input's per-step state, the world steps, then reports triggers and
//      collisions; then what was marked for destruction during the step goes.
//      The physics clock counts whole steps (Time::stepCount()). After the
//      steps the systems' physics-done pass places bodies drawn between steps
//      (Time::fixedTimeRemainder() is the time left over).
//   5. OnStart of components not yet started
//   6. OnUpdate of started components
//   7. timed sequences whose wait is over (game time, real time, next frame)
//   8. render: the systems' render pass (before-render hooks per camera, draw,
//      overlay, UI)
//   9. sequences waiting for the end of the frame
//  10. destruction of what was marked for destruction
//  11. systems' frame end
// Per-frame hooks run from lists that components join when enabled and leave
// when disabled, in the order they were enabled.
#include <memory>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/engine/sequence.h"

namespace Platform {

// A part of the host that takes part in the frame (scene manager, input, physics, renderer, audio).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnFrameStart() {}
    virtual void OnInput() {}
    // Before the frame's physics steps (even when there are none).
    virtual void OnPhysicsBegin() {}
    virtual void OnPhysicsStep(float /*step*/) {}
    // After the frame's physics steps; remainder is the accumulator's time left (s).
    virtual void OnPhysicsDone(float /*remainder*/) {}
    virtual void OnRender() {}
    virtual void OnFrameEnd() {}
    virtual void OnSceneChanged(Scene* /*scene*/) {}
    virtual void OnPause(bool /*paused*/) {}  // application pause and resume
};

class Engine {
public:
    static void AddSystem(EngineSystem* system);
    static void RemoveSystem(EngineSystem* system);

    // Replaces the running scene: the old one's components get disable and
    // destroy, then the new one's creation, enable hooks.
    static void SetActiveScene(std::unique_ptr<Scene> scene);
    static Scene* ActiveScene();

    static void RunFrame(double unscaledDt);

    // Deferred to the end of the frame.
    static void Destroy(SceneObject* object);
    static void Destroy(Component* component);

    // Sequences of a scene object (used by Component::StartSequence and SetActive).
    static void AddSequence(Component& owner, Sequence::Handle root);
    static void StopSequences(const SceneObject& object);  // the object's own
    static void StopSequences(const Component& owner);
    static std::size_t RunningSequenceCount();

    // Application pause and resume reach every component's OnPause.
    static void SetPaused(bool paused);

    // How many components each per-frame hook list holds (tests, benchmarks).
    struct HookCounts {
        std::size_t update = 0, physicsStep = 0, pause = 0, start = 0;
    };
    static HookCounts CountHooks();

    // Ends the scene and drops systems (tests, shutdown).
    static void Shutdown();
};

}  // namespace Platform
