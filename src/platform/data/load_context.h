#pragma once
// State of one build of a scene or template: where references resolve, and the
// fix-ups that run once every object of the file exists.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/data_node.h"

namespace Platform {

class SceneObject;

// A fault in an override's value: its path is in the file that holds the
// instance, so the templates it passed through (depth of them) add nothing.
class OverrideError : public DataError {
public:
    OverrideError(std::string path, std::string reason, int depth)
        : DataError(std::move(path), std::move(reason)), depth(depth) {}
    int depth;
};

// The "overrides" of one template instance: {"Child/Path": {"Type": {"field": value}}}.
// Its reference paths resolve where the instance is written (refs).
struct OverrideSource {
    DataNode map;
    class LoadContext* refs = nullptr;
    int depth = 1;      // template builds between here and the file of the instance
    std::string under;  // path of the template being built, inside the instance ("" for the instance itself)
    std::shared_ptr<std::set<std::string>> used;  // "path\ttype" entries applied
};

class LoadContext {
public:
    LoadContext() = default;
    LoadContext(const LoadContext&) = delete;
    LoadContext& operator=(const LoadContext&) = delete;

    // Roots against which "A/B" paths resolve: the scene's roots, or the template's root.
    std::vector<SceneObject*> roots;
    SceneObject* current = nullptr;  // the object whose component is being read ("." in paths)
    // A template's paths begin with the template's own name, whatever its instance is called.
    std::string rootName;

    // A template built inside this build: its fix-ups wait for the whole file, so
    // "/A/B" paths (from the root of the outermost build) find every object.
    // Errors of its fix-ups are named as the template's: prefix, at the instance's path.
    LoadContext& NewInner(std::string wherePath, std::string prefix);
    // A standalone check of a template leaves "/" paths that it cannot see unresolved.
    bool lenientScenePaths = false;

    void Defer(std::function<void()> fixup);
    void RunFixups() {
        for (std::size_t i = 0; i < _fixups.size(); ++i) _fixups[i]();
        _fixups.clear();
    }

    // "." is the current object, "A/B/C" a path from the roots, "/A/B" a path from
    // the roots of the outermost build; throws when missing. Returns nullptr only
    // for a "/" path in a lenient standalone check.
    SceneObject* ResolveObject(std::string_view path, const DataNode& where, SceneObject* self) const;

    // Field overrides that apply to the objects of this build, and the path of
    // the object being built below this build's root.
    std::vector<OverrideSource> overrides;
    std::vector<std::string> building;  // names from the root down; [root] for the root itself
    std::string RelativePath() const;

private:
    const LoadContext& Outermost() const { return _outer ? _outer->Outermost() : *this; }
    LoadContext* _outer = nullptr;
    std::string _wherePath, _prefix;
    std::vector<std::unique_ptr<LoadContext>> _inner;
    std::vector<std::function<void()>> _fixups;
};

}  // namespace Platform
