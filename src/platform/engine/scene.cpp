/*
 * Owns the root objects of a tree and takes their components through creation, enabling, disabling
 * and destruction as the scene begins and ends. Until Begin, adding a root only links it in; in a
 * live scene an active root starts running as it is added. Tag searches are remembered against one
 * change count shared by all scenes, so an edit in one scene makes the others search again too.
 */
#include "platform/engine/scene.h"

#include <algorithm>
#include <atomic>

namespace Platform {

Scene::Scene(std::string name) : _name(std::move(name)) {}

Scene::~Scene() {
    if (_live) End();
    _roots.clear();
}

SceneObject& Scene::CreateRoot(std::string name) { return AddRoot(std::make_unique<SceneObject>(std::move(name))); }

SceneObject& Scene::AddRoot(std::unique_ptr<SceneObject> object) {
    NoteChange();
    SceneObject& ref = *object;
    object->_parent = nullptr;
    object->RefreshActive();
    object->SetSceneRecursive(this);
    _roots.push_back(std::move(object));
    // Hooks come last, when the object is already among the roots and a hook that searches the
    // scene can find it.
    if (_live && ref.activeInHierarchy()) ref.ActivateHierarchy();
    return ref;
}

// Passes ownership to the caller without running hooks, or returns null if the object is no root
// here. The object's _scene stays set; SceneObject::SetParent depends on that and updates it when
// needed.
std::unique_ptr<SceneObject> Scene::DetachRoot(SceneObject* object) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](auto& r) { return r.get() == object; });
    if (it == _roots.end()) return nullptr;
    NoteChange();
    auto out = std::move(*it);
    _roots.erase(it);
    out->_parent = nullptr;
    return out;
}

SceneObject* Scene::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (auto& r : _roots) {
        // Roots may share a name: for "A/B", a first root A without a child B does not end the
        // search, and the next A is tried.
        if (r->name != head) continue;
        if (slash == std::string_view::npos) return r.get();
        if (auto* found = r->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Scene::ForEachObject(const std::function<void(SceneObject&)>& fn) const {
    std::vector<SceneObject*> stack;
    // Pushed in reverse, so the first root is popped first.
    for (auto it = _roots.rbegin(); it != _roots.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        fn(*o);
        // Children are read after fn has run, so those it adds to this object are visited too. fn
        // must not free this object or one still on the stack.
        const auto& kids = o->Children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(it->get());
    }
}

SceneObject* Scene::FindByName(std::string_view name) const {
    SceneObject* found = nullptr;
    ForEachObject([&](SceneObject& o) {
        if (!found && o.name == name) found = &o;
    });
    return found;
}

namespace {
std::atomic<std::uint64_t> g_generation{1};  // objects are built off the main thread too
}  // namespace

void Scene::NoteChange() { g_generation.fetch_add(1, std::memory_order_relaxed); }
std::uint64_t Scene::Generation() { return g_generation.load(std::memory_order_relaxed); }

std::vector<SceneObject*> Scene::FindWithTag(std::string_view tag) const {
    // Read before the walk: if the count moves from 7 to 8 meanwhile, the result is stored under 7
    // and the next call searches again. Empty results are remembered as well.
    const std::uint64_t now = g_generation.load(std::memory_order_relaxed);
    TagSearch* search = nullptr;
    for (TagSearch& t : _tagSearches)
        if (t.tag == tag) search = &t;
    if (search && search->generation == now) return search->found;
    std::vector<SceneObject*> out;
    ForEachObject([&](SceneObject& o) {
        if (o.tag == tag) out.push_back(&o);
    });
    if (!search) search = &_tagSearches.emplace_back(TagSearch{std::string(tag), 0, {}});
    search->generation = now;
    search->found = out;
    return out;
}

void Scene::Begin() {
    if (_live) return;
    // Set before any hook runs, because objects and components added by a hook check it to decide
    // whether to start at once. The index loop allows for hooks that add roots.
    _live = true;
    for (std::size_t i = 0; i < _roots.size(); ++i)
        if (_roots[i]->activeSelf()) _roots[i]->ActivateHierarchy();
}

void Scene::End() {
    if (!_live) return;
    for (auto& r : _roots)
        if (r->activeSelf()) r->DeactivateHierarchy();
    // A separate pass, so disabling across the tree comes before the first OnDestroy. A component
    // that never had OnCreate gets no OnDestroy.
    ForEachObject([](SceneObject& o) {
        for (auto& c : o.Components())
            if (c->_created && !c->_destroyed) {
                c->_destroyed = true;
                c->OnDestroy();
            }
    });
    // Cleared last, so IsLive() still holds inside the disable and destroy hooks.
    _live = false;
}

}  // namespace Platform
