#include "platform/engine/engine.h"

#include <algorithm>
#include <array>
#include <span>

#include "platform/app/clock.h"
#include "platform/app/main_thread.h"
#include "platform/app/realtime_timer.h"
#include "platform/engine/time.h"

namespace Platform {

namespace {
enum HookListId { ListUpdate = 0, ListPhysics = 1, ListPause = 2, ListStart = 3, kHookListCount = 4 };
}  // namespace

// The frame loop reaches the lifecycle state of components and objects.
class EngineAccess {
public:
    static bool Started(Component& c) { return c._started; }
    static void MarkStarted(Component& c) { c._started = true; }
    static bool Created(Component& c) { return c._created; }
    static bool Running(Component& c) { return c._isEnabledNow && !c._destroyed; }
    static int& Slot(Component& c, int id) { return c._slots[id]; }
    static unsigned NoHooks(const Component& c) { return c._noHooks; }
    static void DestroyComponent(Component& c) {
        if (c._isEnabledNow) {
            c.SetRunning(false);
            c.OnDisable();
        }
        if (c._created && !c._destroyed) {
            c._destroyed = true;
            c.OnDestroy();
        }
        c._destroyed = true;
    }
    static void MarkObject(SceneObject& o) { o._markedForDestruction = true; }
    static bool InDoomedTree(const SceneObject& o) {
        for (const SceneObject* p = &o; p; p = p->_parent)
            if (p->_markedForDestruction) return true;
        return false;
    }
    static void DestroyObject(SceneObject& o) {
        std::vector<SceneObject*> all;
        all.push_back(&o);
        for (std::size_t i = 0; i < all.size(); ++i)
            for (auto& c : all[i]->_children) all.push_back(c.get());
        // Marked before any hook runs, so a hook's request to destroy something
        // in this subtree is not queued for an object that is about to be freed.
        for (SceneObject* x : all) x->_markedForDestruction = true;
        if (o.IsLive() && o.activeInHierarchy()) o.DeactivateHierarchy();
        Engine::StopSequences(o);
        for (SceneObject* x : all) {
            Engine::StopSequences(*x);
            for (auto& c : x->_components)
                if (c->_created && !c->_destroyed) {
                    c->_destroyed = true;
                    c->OnDestroy();
                }
        }
        if (o._parent) {
            auto& siblings = o._parent->_children;
            siblings.erase(std::remove_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == &o; }),
                           siblings.end());
        } else if (o._scene) {
            o._scene->DetachRoot(&o);  // the returned owner frees it here
        }
    }
    static void RemoveComponent(Component& c) {
        SceneObject& o = *c._object;
        auto& list = o._components;
        list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; }), list.end());
    }
};

namespace {

struct RunningSequence {
    Component* owner;
    std::weak_ptr<Component*> token;
    const SceneObject* object;
    Sequence::Handle root;
    bool stopped = false;
    bool done = false;
    bool running = false;  // inside Step: its frames must not be destroyed
};

// Components that take part in a per-frame hook, in the order they were
// enabled. Leaving leaves a hole (the list may be being walked); holes are
// closed before the next walk. Joining while walked waits for the next walk.
struct HookList {
    std::vector<Component*> items;
    int walking = 0;
    bool holes = false;
};

struct EngineState {
    HookList lists[kHookListCount];
    std::vector<EngineSystem*> systems;
    std::unique_ptr<Scene> scene;
    std::vector<std::unique_ptr<RunningSequence>> sequences;
    std::vector<SceneObject*> doomedObjects;
    std::vector<Component*> doomedComponents;
    // Scenes replaced while a frame was running: ended, and freed once the frame is over, so a
    // hook that switched scenes returns into a component that still exists.
    std::vector<std::unique_ptr<Scene>> retiredScenes;
    int frameDepth = 0;
    double physicsAccumulator = 0;
};

// Never destroyed: a scene still running when the process exits is not ended
// by a static destructor, whose hooks would reach services (the ad network,
// physics, the log) that other static destructors may already have freed.
// Engine::Shutdown ends it in order.
EngineState& S() {
    static EngineState& s = *new EngineState;
    return s;
}

enum class Phase { Normal, EndOfFrame };

bool WaitOver(const WaitState& w, Phase phase) {
    constexpr double eps = 1e-7;
    if (phase == Phase::EndOfFrame) return w.kind == WaitKind::EndOfFrame;
    switch (w.kind) {
        case WaitKind::None: return true;
        case WaitKind::ScaledSeconds: return Time::time() + eps >= w.until;
        case WaitKind::RealSeconds: return Time::realtimeSinceStartup() + eps >= w.until;
        case WaitKind::Frame: return Time::frameCount() > w.frame;
        case WaitKind::EndOfFrame: return false;
    }
    return false;
}

Sequence::Handle Innermost(Sequence::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}

// Runs one sequence from the handle that is due until it waits again or ends.
void Step(RunningSequence& seq, Sequence::Handle h) {
    struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
    } running(seq.running);
    h.promise().wait = {};
    h.promise().begun = true;
    h.resume();
    for (;;) {
        if (seq.stopped) return;
        if (h.done()) {
            if (h == seq.root) {
                seq.done = true;
                return;
            }
            // The awaiting frame owns the finished child and frees it as it goes on.
            Sequence::Handle parent = h.promise().parent;
            parent.promise().child = {};
            h = parent;
            h.promise().wait = {};
            h.resume();
            continue;
        }
        Sequence::Handle child = h.promise().child;
        if (child && !child.promise().begun) {
            // A sequence just awaited: run it up to its first wait.
            h = child;
            h.promise().begun = true;
            h.resume();
            continue;
        }
        return;
    }
}

void DestroyChain(Sequence::Handle root) {
    // Destroying the root frame destroys the Sequence objects it holds, which
    // destroy their own frames; a child that was awaited is owned by the
    // awaiting frame's temporary, so destroying the root is enough.
    if (root) root.destroy();
}

// Frees the frames of stopped sequences at once (their locals may refer to the
// object that is going); one that is running is freed when it next suspends.
// Entries stay in the list, which ResumeSequences may be walking.
void ReapStopped() {
    for (auto& seq : S().sequences)
        if (seq->stopped && !seq->running && seq->root) {
            DestroyChain(seq->root);
            seq->root = {};
        }
}

void ResumeSequences(Phase phase) {
    auto& s = S();
    const std::size_t count = s.sequences.size();
    for (std::size_t i = 0; i < count && i < s.sequences.size(); ++i) {
        RunningSequence* seq = s.sequences[i].get();
        if (seq->stopped || seq->done) continue;
        if (seq->token.expired()) {
            seq->stopped = true;
            continue;
        }
        Sequence::Handle h = Innermost(seq->root);
        if (!WaitOver(h.promise().wait, phase)) continue;
        Step(*seq, h);
    }
    auto& v = s.sequences;
    for (auto& seq : v)
        if (seq->stopped || seq->done) {
            DestroyChain(seq->root);
            seq->root = {};
        }
    v.erase(std::remove_if(v.begin(), v.end(), [](auto& q) { return !q->root; }), v.end());
}

void Compact(HookList& list, int id) {
    if (!list.holes || list.walking) return;
    std::size_t out = 0;
    for (Component* c : list.items)
        if (c) {
            EngineAccess::Slot(*c, id) = int(out);
            list.items[out++] = c;
        }
    list.items.resize(out);
    list.holes = false;
}

// Calls fn on every member of one hook list. A hook may enable, disable,
// activate or destroy anything: the walk reads each entry afresh and skips holes.
template <class Fn>
void Walk(int id, Fn&& fn) {
    HookList& list = S().lists[id];
    Compact(list, id);
    ++list.walking;
    const std::size_t count = list.items.size();
    for (std::size_t i = 0; i < count && i < list.items.size(); ++i)
        if (Component* c = list.items[i]) fn(*c, i);
    --list.walking;
    Compact(list, id);
}

void Leave(Component& c, int id) {
    int& slot = EngineAccess::Slot(c, id);
    if (slot < 0) return;
    HookList& list = S().lists[id];
    if (std::size_t(slot) < list.items.size() && list.items[std::size_t(slot)] == &c) list.items[std::size_t(slot)] = nullptr;
    slot = -1;
    list.holes = true;
}

void Join(Component& c, int id) {
    int& slot = EngineAccess::Slot(c, id);
    if (slot >= 0) return;
    HookList& list = S().lists[id];
    // A list that is seldom walked (pause) is closed up here instead, or every
    // scene switch would leave its components' holes behind for good.
    if (list.holes && !list.walking && list.items.size() >= 64 && list.items.size() == list.items.capacity())
        Compact(list, id);
    slot = int(list.items.size());
    list.items.push_back(&c);
}

// After a hook ran: a component whose hook is the base one leaves that list for good.
inline void LeaveIfIdle(HookList& list, Component& c, std::size_t index, int id, unsigned bit) {
    if (index < list.items.size() && list.items[index] == &c && (EngineAccess::NoHooks(c) & bit)) [[unlikely]]
        Leave(c, id);
}

void ProcessDestructionRound();

// A copy of the systems list for one pass over it: on the stack when they are few (as they are),
// so a frame's passes allocate nothing.
class SystemsCopy {
public:
    explicit SystemsCopy(const std::vector<EngineSystem*>& from) : _count(from.size()) {
        if (_count <= kInline) std::copy(from.begin(), from.end(), _inline.begin());
        else _more = from;
    }
    std::span<EngineSystem* const> View() const {
        return _count <= kInline ? std::span<EngineSystem* const>(_inline.data(), _count)
                                 : std::span<EngineSystem* const>(_more);
    }

private:
    static constexpr std::size_t kInline = 32;
    std::size_t _count;
    std::array<EngineSystem*, kInline> _inline;  // the first _count hold the copy
    std::vector<EngineSystem*> _more;
};

void StartPending() {
    // Components that become enabled during OnStart start in the same frame.
    for (int round = 0; round < 8 && !S().lists[ListStart].items.empty(); ++round) {
        bool any = false;
        Walk(ListStart, [&](Component& c, std::size_t) {
            Leave(c, ListStart);
            if (EngineAccess::Started(c)) return;
            EngineAccess::MarkStarted(c);
            any = true;
            c.OnStart();
        });
        if (!any) break;
    }
}

void ProcessDestruction() {
    auto& s = S();
    // Destroy hooks may ask for more destruction: that goes in this frame too.
    for (int round = 0; round < 8 && (!s.doomedComponents.empty() || !s.doomedObjects.empty()); ++round)
        ProcessDestructionRound();
}

void ProcessDestructionRound() {
    auto& s = S();
    auto comps = std::move(s.doomedComponents);
    s.doomedComponents.clear();
    for (Component* c : comps) {
        EngineAccess::DestroyComponent(*c);
        Engine::StopSequences(*c);
        EngineAccess::RemoveComponent(*c);
    }
    auto objs = std::move(s.doomedObjects);
    s.doomedObjects.clear();
    // An object whose ancestor also goes leaves with it.
    auto hasDoomedAncestor = [&](SceneObject* o) {
        for (SceneObject* p = o->Parent(); p; p = p->Parent())
            if (std::find(objs.begin(), objs.end(), p) != objs.end()) return true;
        return false;
    };
    std::vector<SceneObject*> tops;
    for (SceneObject* o : objs)
        if (!hasDoomedAncestor(o) && std::find(tops.begin(), tops.end(), o) == tops.end()) tops.push_back(o);
    for (SceneObject* o : tops) EngineAccess::DestroyObject(*o);
}

}  // namespace

void Component::SetRunning(bool running) {
    _isEnabledNow = running;
    if (running) {
        if (!(_noHooks & 1u)) Join(*this, ListUpdate);
        if (!(_noHooks & 2u)) Join(*this, ListPhysics);
        if (!(_noHooks & 4u)) Join(*this, ListPause);
        if (!_started) Join(*this, ListStart);
    } else {
        for (int id = 0; id < kHookListCount; ++id) Leave(*this, id);
    }
}

void Engine::AddSystem(EngineSystem* system) {
    auto& v = S().systems;
    if (std::find(v.begin(), v.end(), system) == v.end()) v.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) {
    auto& v = S().systems;
    v.erase(std::remove(v.begin(), v.end(), system), v.end());
}

void Engine::SetActiveScene(std::unique_ptr<Scene> scene) {
    auto& s = S();
    if (s.scene) {
        s.scene->End();
        for (auto& seq : s.sequences) seq->stopped = true;
        // Frames are freed now, but not one that is running (it switched scenes): that one
        // goes when it suspends, and the frame's next clean-up drops the entries.
        ReapStopped();
        if (s.frameDepth > 0) s.retiredScenes.push_back(std::move(s.scene));
        else s.scene.reset();
    }
    // Nothing of the old scene stays queued: not what was marked before the switch, nor
    // what its disable and destroy hooks asked for while it ended.
    s.doomedObjects.clear();
    s.doomedComponents.clear();
    s.scene = std::move(scene);
    for (auto* sys : std::vector<EngineSystem*>(s.systems)) sys->OnSceneChanged(s.scene.get());
    if (s.scene) s.scene->Begin();
}

Scene* Engine::ActiveScene() { return S().scene.get(); }

// The frame, in order. engine.h lists the same steps.
void Engine::RunFrame(double unscaledDt) {
    auto& s = S();
    struct InFrame {
        int& depth;
        explicit InFrame(int& d) : depth(d) { ++depth; }
        ~InFrame() {
            if (--depth == 0) S().retiredScenes.clear();
        }
    } inFrame(s.frameDepth);
    if (Clock::IsSimulated()) Clock::Advance(unscaledDt);
    Time::BeginFrame(unscaledDt);
    // Each pass walks a copy of the systems (one may join or leave meanwhile), held on the stack for the usual few.
    const auto forEachSystem = [&](auto&& fn) {
        SystemsCopy copy(s.systems);
        for (EngineSystem* sys : copy.View()) fn(*sys);
    };

    // 1. Systems' frame start: a loaded scene whose activation is allowed replaces the running one.
    forEachSystem([](EngineSystem& sys) { sys.OnFrameStart(); });
    // 2. Due real-time timers and tasks posted to the main thread.
    RealtimeTimer::PostDue();
    MainThread::RunPending();
    // 3. Input.
    forEachSystem([](EngineSystem& sys) { sys.OnInput(); });
    // 4. Physics at the fixed step. Bodies go back to their simulated pose first; each step
    //    starts what joined since the last one, runs the step hooks of started components
    //    (deltaTime is the step), then the systems' step (the world steps, then reports
    //    contacts), and what was destroyed during it is gone before the next one.
    const float step = Time::fixedDeltaTime();
    forEachSystem([](EngineSystem& sys) { sys.OnPhysicsBegin(); });
    // Summed in double from the frame's own length, so seconds that add up to whole steps give them.
    if (!Time::HeldByHost()) s.physicsAccumulator += unscaledDt * double(Time::timeScale());
    // A frame that lands on a step boundary (within a hair of float rounding) takes that step,
    // so the same seconds of time meet the same step at every frame rate.
    const double due = double(step) * (1.0 - 1e-6);
    int n = 0;
    for (; s.physicsAccumulator >= due && n < Time::maxStepsPerFrame(); ++n) {
        s.physicsAccumulator -= step;
        StartPending();
        Time::BeginPhysicsStep();
        Walk(ListPhysics, [step, &list = S().lists[ListPhysics]](Component& c, std::size_t i) {
            if (!EngineAccess::Started(c)) return;
            c.OnPhysicsStep(step);
            LeaveIfIdle(list, c, i, ListPhysics, 2u);
        });
        forEachSystem([step](EngineSystem& sys) { sys.OnPhysicsStep(step); });
        Time::EndPhysicsStep(float(std::max(0.0, s.physicsAccumulator)));
        ProcessDestruction();
    }
    if (n == Time::maxStepsPerFrame() && s.physicsAccumulator >= due) s.physicsAccumulator = 0;  // too far behind: drop the rest
    if (s.physicsAccumulator < 0) s.physicsAccumulator = 0;
    Time::SetFixedRemainder(float(s.physicsAccumulator));
    //    Bodies drawn between steps take their place for this frame.
    forEachSystem([&](EngineSystem& sys) { sys.OnPhysicsDone(float(s.physicsAccumulator)); });
    // 5. OnStart of components not yet started.
    StartPending();
    // 6. OnUpdate of started components.
    Walk(ListUpdate, [&list = S().lists[ListUpdate]](Component& c, std::size_t i) {
        if (!EngineAccess::Started(c)) return;
        c.OnUpdate();
        LeaveIfIdle(list, c, i, ListUpdate, 1u);
    });
    // 7. Timed sequences whose wait is over.
    ResumeSequences(Phase::Normal);
    // 8. Render: before-render hooks per camera, draw, overlay, UI.
    forEachSystem([](EngineSystem& sys) { sys.OnRender(); });
    // 9. Sequences waiting for the end of the frame.
    ResumeSequences(Phase::EndOfFrame);
    // 10. Destruction of what was marked for destruction.
    ProcessDestruction();
    // 11. Systems' frame end.
    forEachSystem([](EngineSystem& sys) { sys.OnFrameEnd(); });
}

// Only what belongs to the running scene can be marked: an ended scene is already torn down.
static bool InEndedScene(const SceneObject& o) { return o.GetScene() && !o.GetScene()->IsLive(); }

void Engine::Destroy(SceneObject* object) {
    if (!object || EngineAccess::InDoomedTree(*object) || InEndedScene(*object)) return;
    EngineAccess::MarkObject(*object);
    S().doomedObjects.push_back(object);
    // Its components go with it; a queued one would outlive its object.
    auto& v = S().doomedComponents;
    v.erase(std::remove_if(v.begin(), v.end(), [](Component* c) { return EngineAccess::InDoomedTree(c->gameObject()); }),
            v.end());
}

void Engine::Destroy(Component* component) {
    if (!component || component->IsDestroyed() || InEndedScene(component->gameObject())) return;
    if (EngineAccess::InDoomedTree(component->gameObject())) return;  // goes with its object
    auto& v = S().doomedComponents;
    component->_doomed = true;
    if (std::find(v.begin(), v.end(), component) == v.end()) v.push_back(component);
}

void Engine::AddSequence(Component& owner, Sequence::Handle root) {
    auto& s = S();
    s.sequences.push_back(std::make_unique<RunningSequence>(
        RunningSequence{&owner, owner.Token(), &owner.gameObject(), root}));
    RunningSequence* seq = s.sequences.back().get();
    Step(*seq, root);
    if (seq->done) {
        DestroyChain(seq->root);
        seq->root = {};
        // Removed at the next clean-up.
    }
}

void Engine::StopSequences(const SceneObject& object) {
    for (auto& seq : S().sequences)
        if (seq->object == &object) seq->stopped = true;
    ReapStopped();
}

void Engine::StopSequences(const Component& owner) {
    for (auto& seq : S().sequences)
        if (seq->owner == &owner) seq->stopped = true;
    ReapStopped();
}

std::size_t Engine::RunningSequenceCount() {
    std::size_t n = 0;
    for (auto& seq : S().sequences)
        if (seq->root && !seq->stopped && !seq->done) ++n;
    return n;
}

void Engine::SetPaused(bool paused) {
    Walk(ListPause, [&paused, &list = S().lists[ListPause]](Component& c, std::size_t i) {
        c.OnPause(paused);
        LeaveIfIdle(list, c, i, ListPause, 4u);
    });
    for (auto* sys : std::vector<EngineSystem*>(S().systems)) sys->OnPause(paused);
}

Engine::HookCounts Engine::CountHooks() {
    auto count = [](int id) {
        std::size_t n = 0;
        for (Component* c : S().lists[id].items) n += c ? 1 : 0;
        return n;
    };
    return {count(ListUpdate), count(ListPhysics), count(ListPause), count(ListStart)};
}

void Engine::Shutdown() {
    SetActiveScene(nullptr);
    auto& s = S();
    s.retiredScenes.clear();
    for (auto& seq : s.sequences) DestroyChain(seq->root);
    s.sequences.clear();
    s.systems.clear();
    s.physicsAccumulator = 0;
}

}  // namespace Platform
