/*
 * Keeps a component's enabled flag in step with its place in the frame's hook lists, and lets weak
 * references notice when it is gone.
 */
#include "platform/engine/component.h"

#include "platform/engine/engine.h"

namespace Platform {

Component::Component() : _self(std::make_shared<Component*>(this)) {}

Component::~Component() {
    // The hook lists hold raw pointers, so a component still listed must leave before its memory
    // goes.
    if (_isEnabledNow || _slots[0] >= 0 || _slots[1] >= 0 || _slots[2] >= 0 || _slots[3] >= 0) SetRunning(false);
    *_self = nullptr;
    _self.reset();
}

Transform& Component::transform() const { return _object->GetTransform(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!_object || !_object->IsLive() || !_object->activeInHierarchy() || !_created || _destroyed) return;
    if (enabled && !_isEnabledNow) {
        // Marked running before the hook, so an OnEnable that calls SetEnabled(false) still gets
        // its matching OnDisable.
        SetRunning(true);
        OnEnable();
    } else if (!enabled && _isEnabledNow) {
        SetRunning(false);
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && !_destroyed && _object && _object->activeInHierarchy();
}

bool Component::IsMarkedForDestruction() const {
    if (_doomed || _destroyed) return true;
    // Engine::Destroy marks only the object it was given, so the parents are searched too.
    for (const SceneObject* o = _object; o; o = o->Parent())
        if (o->IsMarkedForDestruction()) return true;
    return false;
}

bool Component::StartSequence(Sequence sequence) {
    if (!sequence.Valid() || !_object || !_object->activeInHierarchy() || _destroyed) return false;
    Engine::AddSequence(*this, sequence.Release());
    return true;
}

void Component::StopAllSequences() { Engine::StopSequences(*this); }

}  // namespace Platform
