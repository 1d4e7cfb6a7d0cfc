#pragma once
// A scene: a named tree of scene objects. While it is the running scene its
// objects' hooks run; when it goes, every component gets disable and destroy.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene_object.h"

namespace Platform {

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    bool IsLive() const { return _live; }

    SceneObject& CreateRoot(std::string name);
    SceneObject& AddRoot(std::unique_ptr<SceneObject> object);
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return _roots; }

    // By path from the scene root ("Canvas/PlayButton"), active or not.
    SceneObject* Find(std::string_view path) const;
    // The first object with this name anywhere, in tree order.
    SceneObject* FindByName(std::string_view name) const;
    // Depth first; remembered until any object anywhere is created, destroyed or moved
    // (components looking for the trailer every frame then walk nothing).
    std::vector<SceneObject*> FindWithTag(std::string_view tag) const;
    // Something changed the object trees (an object's tag, its components): remembered searches
    // are forgotten.
    static void NoteChange();
    // Counts those changes: a search remembered at one count holds while the count stays.
    static std::uint64_t Generation();

    // Depth first, in child order; an inactive object's subtree is skipped unless asked for,
    // and the search stops at the first found.
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& root : _roots)
            if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& root : _roots) root->GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }

    // Depth first, in child order.
    void ForEachObject(const std::function<void(SceneObject&)>& fn) const;

    // Frame loop only: makes the scene run (creation then enable hooks of every
    // active object, in tree order; start hooks come later, in the frame), and
    // ends it (disable and destroy hooks).
    void Begin();
    void End();

    std::unique_ptr<SceneObject> DetachRoot(SceneObject* object);

private:
    friend class SceneObject;
    std::string _name;
    bool _live = false;
    std::vector<std::unique_ptr<SceneObject>> _roots;
    struct TagSearch {
        std::string tag;
        std::uint64_t generation;
        std::vector<SceneObject*> found;
    };
    mutable std::vector<TagSearch> _tagSearches;
};

}  // namespace Platform
