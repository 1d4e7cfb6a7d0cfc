#pragma once
// State of one build of a scene or template: where references resolve, and the
// fix-ups that run once every object of the file exists.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/data_node.h"

namespace Platform {

class SceneObject;

class LoadContext {
public:
    // Roots against which "A/B" paths resolve: the scene's roots, or the template's root.
    std::vector<SceneObject*> roots;
    SceneObject* current = nullptr;  // the object whose component is being read ("." in paths)

    void Defer(std::function<void()> fixup) { _fixups.push_back(std::move(fixup)); }
    void RunFixups() {
        for (std::size_t i = 0; i < _fixups.size(); ++i) _fixups[i]();
        _fixups.clear();
    }

    // "." is the current object, "A/B/C" a path from the roots; throws when missing.
    SceneObject* ResolveObject(std::string_view path, const DataNode& where, SceneObject* self) const;

private:
    std::vector<std::function<void()>> _fixups;
};

}  // namespace Platform
