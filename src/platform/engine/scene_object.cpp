/*
 * Links objects and components into a tree and runs component hooks when part of it starts or
 * stops being active in a live scene. Edits bring ownership, parent links and the cached active
 * flag up to date first and run hooks afterwards, so a hook sees the finished tree. OnCreate runs
 * once per component, guarded by _created, while enabling and disabling can repeat. Structural
 * edits also call Scene::NoteChange, which outdates remembered tag searches.
 */
#include "platform/engine/scene_object.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"

namespace Platform {

SceneObject::SceneObject(std::string n) : name(std::move(n)) { Scene::NoteChange(); }

SceneObject::~SceneObject() {
    Scene::NoteChange();
    // Children first, then components, so nothing points at a freed parent.
    _children.clear();
    _components.clear();
}

void SceneObject::RefreshActive() {
    const bool now = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    // The children's cached flags depend on this one, so if it has not changed, the subtree is
    // already right and the walk stops.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    for (auto& c : _children) c->RefreshActive();
}

bool SceneObject::IsLive() const { return _scene && _scene->IsLive(); }

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Hooks follow the state in the hierarchy, not the object's own flag. Under an inactive
    // parent, SetActive(true) changes _activeSelf, but was and now are both false and nothing
    // runs.
    const bool was = activeInHierarchy();
    _activeSelf = active;
    RefreshActive();
    const bool now = activeInHierarchy();
    if (!IsLive() || was == now) return;
    if (now) ActivateHierarchy();
    else DeactivateHierarchy();
}

void SceneObject::ActivateHierarchy() {
    // Index loops: a hook may add components or children.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        // An earlier hook may have deactivated this object, so the state is checked again before
        // each component and each child.
        if (!activeInHierarchy()) return;
        // The raw pointer stays good if a hook adds components: the vector may move its owning
        // pointers, but not the components themselves.
        Component* c = _components[i].get();
        if (c->_destroyed) continue;
        if (!c->_created) {
            // Set before the call, so a hook that switches the object off and on again does not
            // cause a second OnCreate.
            c->_created = true;
            c->OnCreate();
        }
        // OnCreate may have disabled the component, deactivated the object or marked the component
        // destroyed, so all of it is tested again.
        if (c->_enabled && !c->_isEnabledNow && activeInHierarchy() && !c->_destroyed) {
            c->SetRunning(true);
            c->OnEnable();
        }
    }
    for (std::size_t i = 0; i < _children.size(); ++i) {
        if (!activeInHierarchy()) return;
        // A child switched off by its own flag stays off, together with its subtree.
        if (_children[i]->_activeSelf) _children[i]->ActivateHierarchy();
    }
}

void SceneObject::DeactivateHierarchy() {
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (c->_isEnabledNow) {
            c->SetRunning(false);
            c->OnDisable();
        }
    }
    // Comes after the OnDisable calls, so sequences started by those hooks on this object are
    // stopped too. Each child stops its own in the recursion below.
    Engine::StopSequences(*this);
    for (std::size_t i = 0; i < _children.size(); ++i)
        if (_children[i]->_activeSelf) _children[i]->DeactivateHierarchy();
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (auto& c : _children) c->SetSceneRecursive(scene);
}

SceneObject& SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
    Scene::NoteChange();
    SceneObject& ref = *child;
    // The parent must be set before RefreshActive reads it, and the scene before IsLive() is
    // asked. Under an inactive parent the child is only linked; its hooks wait for activation.
    child->_parent = this;
    child->RefreshActive();
    child->SetSceneRecursive(_scene);
    _children.push_back(std::move(child));
    if (ref.IsLive() && ref.activeInHierarchy()) ref.ActivateHierarchy();
    return ref;
}

SceneObject& SceneObject::CreateChild(std::string childName) {
    return AddChild(std::make_unique<SceneObject>(std::move(childName)));
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
    if (parent == _parent) return;
    if (!parent && !_scene) return;  // only a scene holds roots
    for (SceneObject* p = parent; p; p = p->_parent)
        if (p == this) return;  // would make a cycle
    Scene::NoteChange();
    const bool wasRunning = IsLive() && activeInHierarchy();
    // The world pose depends on the chain of parents, so it is read before the links change and
    // written back once the new parent is in place.
    const Vec3 worldPos = _transform.Position();
    const Quat worldRot = _transform.Rotation();
    // Holds ownership between the old list and the new one; without it, erasing the entry would
    // destroy this object.
    std::unique_ptr<SceneObject> self;
    if (_parent) {
        auto& siblings = _parent->_children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
        if (it == siblings.end()) return;
        self = std::move(*it);
        siblings.erase(it);
    } else if (_scene) {
        self = _scene->DetachRoot(this);
    }
    if (!self) return;
    _parent = nullptr;
    if (parent) {
        _parent = parent;
        SetSceneRecursive(parent->_scene);
        parent->_children.push_back(std::move(self));
    } else if (_scene) {
        // With no new parent the object becomes a root of the scene it already belongs to, so
        // _scene needs no update.
        _scene->_roots.push_back(std::move(self));
    }
    RefreshActive();
    if (keepWorld) {
        _transform.SetPosition(worldPos);
        _transform.SetRotation(worldRot);
    }
    // Moving under an inactive parent hides the subtree, and out from under one shows it.
    const bool nowRunning = IsLive() && activeInHierarchy();
    // Only a change of state runs hooks: an object moved between two active parents in a live
    // scene is neither disabled nor enabled.
    if (wasRunning && !nowRunning) DeactivateHierarchy();
    else if (!wasRunning && nowRunning) ActivateHierarchy();
}

// An empty path gives this object itself. Only the first child with a matching name is followed:
// with two children named A, "A/B" fails if the first has no B, even when the second has one.
SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (auto& c : cur->_children)
            if (c->name == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<SceneObject*>(cur);
}

// Siblings with the same name share a path, and a name containing a slash cannot be found again
// through it, since lookups split there.
std::string SceneObject::Path() const {
    return _parent ? _parent->Path() + "/" + name : name;
}

Component& SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref._object = this;
    _components.push_back(std::move(component));
    Scene::NoteChange();
    // Outside a live scene, or under an inactive object, the component is only stored, and
    // ActivateHierarchy runs its hooks later.
    if (IsLive() && activeInHierarchy()) {
        ref._created = true;
        ref.OnCreate();
        if (ref._enabled && !ref._isEnabledNow && activeInHierarchy()) {
            ref.SetRunning(true);
            ref.OnEnable();
        }
    }
    return ref;
}

}  // namespace Platform
