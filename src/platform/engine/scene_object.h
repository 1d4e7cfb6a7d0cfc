#pragma once
// An entity of a scene: name, tag, layer, active flag, a transform, its
// components and its children. Shown and running while active in the hierarchy.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/transform.h"

namespace Platform {

class Component;
class Scene;

namespace detail {
// dynamic_cast compares type names; this remembers, per thread and per target
// type, where T sits inside each concrete component type it has seen, so a
// lookup is a table probe and a pointer compare.
template <class T> T* ComponentCast(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        struct Entry {
            const std::type_info* type = nullptr;
            std::ptrdiff_t offset = 0;
            bool match = false;
        };
        thread_local Entry table[64];
        const std::type_info* type = &typeid(*c);
        Entry& e = table[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 63];
        if (e.type != type) {
            T* t = dynamic_cast<T*>(c);
            e.type = type;
            e.match = t != nullptr;
            e.offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0;
            return t;
        }
        return e.match ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + e.offset) : nullptr;
    }
}
}  // namespace detail

class SceneObject {
public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }  // kept up to date, not walked
    // Runs the enable/disable hooks of the subtree whose state changes.
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    SceneObject* Parent() const { return _parent; }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return _children; }
    Scene* GetScene() const { return _scene; }

    // Adds a child (taking ownership); keeps its local transform.
    SceneObject& AddChild(std::unique_ptr<SceneObject> child);
    SceneObject& CreateChild(std::string childName);
    // Moves this object under another parent (nullptr: a root of its scene),
    // keeping its world position and rotation.
    void SetParent(SceneObject* parent, bool keepWorld = true);

    // "A/B/C" below this object.
    SceneObject* FindChild(std::string_view path) const;
    // Path from the scene root ("Canvas/PlayButton").
    std::string Path() const;

    // Adds a component. In a running scene its creation and enable hooks run at once.
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        AttachComponent(std::move(c));
        return ref;
    }
    Component& AttachComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    template <class T> T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = detail::ComponentCast<T>(c.get()); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = detail::ComponentCast<T>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
        return out;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : _children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& child : _children) child->GetComponentsInChildren<T>(out, includeInactive);
    }

    bool IsMarkedForDestruction() const { return _markedForDestruction; }

private:
    friend class Scene;
    friend class EngineAccess;
    friend class Component;
    void SetSceneRecursive(Scene* scene);
    void ActivateHierarchy();    // hooks for a subtree that became active
    void DeactivateHierarchy();  // hooks for a subtree that became inactive
    bool IsLive() const;         // belongs to a scene whose hooks run

    Transform _transform{*this};
    bool _activeSelf = true;
    bool _activeInHierarchy = true;  // this and every ancestor active
    void RefreshActive();            // after the active flag or the parent changed
    bool _markedForDestruction = false;
    SceneObject* _parent = nullptr;
    Scene* _scene = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace Platform

namespace Platform {
template <class T> T* Component::GetComponent() const { return _object->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return _object->GetComponentInChildren<T>(includeInactive);
}
}  // namespace Platform
