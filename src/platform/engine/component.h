#pragma once
// Base of every component: a unit of logic attached to a scene object, with
// optional lifecycle hooks that the frame loop calls on the main thread.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/sequence.h"

namespace Platform {

class SceneObject;
class Transform;
class Collider;
struct Collision;
class Overlay;
class Camera;

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // Lifecycle hooks, all optional. Their order in a frame is in engine/engine.h.
    // The frame calls OnUpdate, OnPhysicsStep and OnPause only on components
    // that override them: the base versions tell the frame that the component
    // has none, and it stops calling (so an override must not call these base
    // versions). Components join these lists when enabled and leave them when
    // disabled, so an idle or inactive component costs nothing per frame.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() { _noHooks |= 1u; }
    // One fixed physics step of `step` seconds; reads and writes the simulated state only.
    virtual void OnPhysicsStep(float /*step*/) { _noHooks |= 2u; }
    // The physics reports go the same way: a component whose base version ran once
    // is not told that kind of report again (see HearsReport).
    virtual void OnTriggerBegin(Collider&) { _noHooks |= ReportTriggerBegin; }
    virtual void OnTriggerStay(Collider&) { _noHooks |= ReportTriggerStay; }
    virtual void OnTriggerEnd(Collider&) { _noHooks |= ReportTriggerEnd; }
    virtual void OnCollisionBegin(const Collision&) { _noHooks |= ReportCollisionBegin; }
    virtual void OnDestroy() {}
    virtual void OnPause(bool /*paused*/) { _noHooks |= 4u; }
    virtual void OnOverlay(Overlay&) {}
    virtual void OnBeforeRender(Camera&) {}

    SceneObject& gameObject() const { return *_object; }
    Transform& transform() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return _destroyed; }
    // Destroy was asked for (it happens at the end of the frame), on it or its object.
    bool IsMarkedForDestruction() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

    // Runs a timed sequence on this component's scene object: it starts at once,
    // up to its first wait. Not started (returns false) when the object is inactive.
    bool StartSequence(Sequence sequence);
    void StopAllSequences();

    // The physics reports, as bits for HearsReport.
    static constexpr unsigned ReportTriggerBegin = 8u, ReportTriggerStay = 16u, ReportTriggerEnd = 32u,
                              ReportCollisionBegin = 64u;
    // False once the base version of that report's hook ran: the component has none.
    bool HearsReport(unsigned report) const { return (_noHooks & report) == 0; }

    // A token that turns null when this component is destroyed, for weak references.
    std::weak_ptr<Component*> Token() const { return _self; }

private:
    friend class SceneObject;
    friend class Scene;
    friend class EngineAccess;
    friend class Engine;
    SceneObject* _object = nullptr;
    bool _enabled = true;
    bool _created = false;   // OnCreate has run
    bool _started = false;   // OnStart has run
    bool _isEnabledNow = false;  // OnEnable ran without a matching OnDisable
    bool _destroyed = false;
    bool _doomed = false;    // Engine::Destroy asked for it
    unsigned _noHooks = 0;   // hooks found not overridden (a bit per hook list, then per report)
    int _slots[4] = {-1, -1, -1, -1};  // place in the frame's hook lists
    void SetRunning(bool running);  // enabled now or not: joins or leaves the hook lists
    std::shared_ptr<Component*> _self;
};

// A weak reference to a component that turns null when the component goes.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* c) { if (c) { _ptr = c; _token = c->Token(); } }
    T* get() const { return (_ptr && !_token.expired()) ? _ptr : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
private:
    T* _ptr = nullptr;
    std::weak_ptr<Component*> _token;
};

}  // namespace Platform

// Scene objects hold components; the two headers come together.
#include "platform/engine/scene_object.h"
