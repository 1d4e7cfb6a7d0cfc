#pragma once
// The frame loop of the host runtime. One frame, in this order:
//   1. systems' frame start (the scene manager activates a loaded scene whose
//      activation is allowed; due real-time timers are posted)
//   2. main-thread tasks posted since the last frame
//   3. input
//   4. physics at the fixed step: OnPhysicsStep of components, then the systems'
//      physics step (which reports triggers and collisions)
//   5. OnStart of components not yet started
//   6. OnUpdate
//   7. timed sequences whose wait is over (game time, real time, next frame)
//   8. render: systems' render (before-render hooks per camera, draw, overlay, UI)
//   9. sequences waiting for the end of the frame
//  10. destruction of what was marked for destruction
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

    // Ends the scene and drops systems (tests, shutdown).
    static void Shutdown();
};

}  // namespace Platform
