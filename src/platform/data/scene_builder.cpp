/*
 * Turns JSON entries into a tree of scene objects, for whole scenes and for single templates.
 * BuildObject is the recursive core: it reads the header, makes an empty object or builds a
 * template instance, applies the entry's keys and then outer overrides, and finally attaches
 * components and children. Each instance gets its own LoadContext, which carries the overrides of
 * its own entry and those from further out. Sources share a set of used marks, from which an
 * instance checks at the end that its overrides all found a target. References are resolved by
 * RunFixups only once the objects exist.
 */
#include "platform/data/scene_builder.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>
#include <unordered_set>

#include "platform/data/data_node.h"
#include "platform/data/json_text.h"
#include "platform/data/load_context.h"
#include "platform/data/registry.h"
#include "platform/data/resources.h"
#include "platform/engine/scene.h"

namespace Platform {
namespace {

using Json = nlohmann::ordered_json;

// Writes only the keys that are present, so an instance keeps its template's value for the rest.
// Rotation is given as Euler angles.
void ApplyTransform(const DataNode& node, SceneObject& o) {
    Transform& t = o.GetTransform();
    if (auto p = node.Member("position"); p.Exists()) ReadFloats(p, &t.localPosition.x, 3, 3);
    if (auto r = node.Member("rotation"); r.Exists()) {
        Vec3 e;
        ReadFloats(r, &e.x, 3, 3);
        t.SetLocalEulerAngles(e);
    }
    if (auto s = node.Member("scale"); s.Exists()) ReadFloats(s, &t.localScale.x, 3, 3);
}

// ReadHeader refuses any key not listed here, so a new object key has to be added to this list as
// well as read.
const char* const kObjectKeys[] = {"name", "tag", "layer", "active", "position", "rotation",
                                   "scale", "components", "children", "template", "overrides", "comment"};

// What an override entry may set on an object besides its components' fields.
bool IsObjectOverride(const std::string& key) {
    // Any other key of an override entry is taken as a component type name.
    return key == "active" || key == "position" || key == "rotation" || key == "scale";
}

// Gives the key an override is written under. An empty prefix with "Body" gives "Body", "Car" with
// "Wheel" gives "Car/Wheel", and "Car" with "." (the instance itself) gives "Car".
std::string JoinPath(const std::string& under, const std::string& rel) {
    if (under.empty()) return rel;
    if (rel == ".") return under;
    return under + "/" + rel;
}

// The override entries for the object at rel of the build, from every source, in order.
struct Found {
    // Points into the context's override list, which must not grow while this is in use.
    const OverrideSource* source;
    std::string key;
    DataNode entry;
};
std::vector<Found> OverridesAt(const LoadContext& ctx, const std::string& rel) {
    std::vector<Found> out;
    for (const auto& s : ctx.overrides) {
        const std::string key = JoinPath(s.under, rel);
        if (DataNode e = s.map.Member(key); e.Exists()) {
            if (!e.IsObject()) e.Fail("an override is an object of component types (and active, position, rotation, scale)");
            // A mark with nothing after the tab says the object exists; "Door\tposition" says that
            // one key of it was applied. CheckAllUsed looks for both forms.
            s.used->insert(key + "\t");
            out.push_back({&s, key, e});
        }
    }
    return out;
}

// Goes through the sources in list order, so the last one to set a key wins. A fault in a value is
// rethrown with the depth of its source, which lets BuildInstance report it against the entry that
// wrote the override.
void ApplyObjectOverrides(const std::vector<Found>& found, SceneObject& o) {
    for (const auto& f : found) {
        try {
            for (const auto& key : f.entry.Keys()) {
                if (!IsObjectOverride(key)) continue;
                // Marked before the value is read. The set is shared with the copies of this
                // source in inner contexts, so the instance that owns the override sees the mark.
                f.source->used->insert(f.key + "\t" + key);
                const DataNode v = f.entry.Member(key);
                Transform& t = o.GetTransform();
                if (key == "active") o.SetActive(v.AsBool());
                else if (key == "position") ReadFloats(v, &t.localPosition.x, 3, 3);
                else if (key == "scale") ReadFloats(v, &t.localScale.x, 3, 3);
                else {
                    Vec3 e;
                    ReadFloats(v, &e.x, 3, 3);
                    t.SetLocalEulerAngles(e);
                }
            }
        } catch (const OverrideError&) {
            throw;
        } catch (const DataError& e) {
            throw OverrideError(e.path, e.reason, f.source->depth);
        }
    }
}

// Every entry of an instance's own overrides must have found its object and component.
void CheckAllUsed(const OverrideSource& own, const std::string& templatePath) {
    for (const auto& path : own.map.Keys()) {
        const DataNode entry = own.map.Member(path);
        // No mark for the object means that no object with this path was built.
        if (!own.used->count(path + "\t"))
            entry.Fail("template '" + templatePath + "' has no object '" + path + "'");
        for (const auto& key : entry.Keys()) {
            if (own.used->count(path + "\t" + key)) continue;
            // Tells a mistyped type name from a known type that this object does not carry.
            if (!IsObjectOverride(key) && !Registry::Find(key))
                entry.Member(key).Fail("unknown component type '" + key + "'");
            entry.Member(key).Fail("'" + path + "' of template '" + templatePath + "' has no " + key);
        }
    }
}

// Keeps the path of the object being built while its subtree is read.
struct Building {
    Building(LoadContext& ctx, std::string name) : ctx(ctx) { ctx.building.push_back(std::move(name)); }
    // Runs on exceptions too, so the path stays balanced when a build fails halfway.
    ~Building() { ctx.building.pop_back(); }
    LoadContext& ctx;
};

}  // namespace

namespace {

// Refuses keys an object entry does not have; finds the template it is an
// instance of, if any, and its name (the entry's, else the template's).
const ObjectTemplate* ReadHeader(const DataNode& node, std::string& name) {
    if (!node.IsObject()) node.Fail("an object entry is a JSON object");
    for (const auto& key : node.Keys()) {
        bool known = false;
        for (const char* k : kObjectKeys) known = known || key == k;
        if (!known) node.Member(key).Fail("unknown key '" + key + "' of an object");
    }
    // A name that is missing or not a string counts as empty here, which lets the template's name
    // stand in below.
    name = node.Has("name") && node.Member("name").IsString() ? node.Member("name").AsString() : "";
    const ObjectTemplate* tmpl = nullptr;
    const DataNode t = node.Member("template");
    if (t.Exists()) {
        try {
            tmpl = &Resources::LoadTemplate(t.AsString());
        } catch (const DataError& e) {
            // Reported at the "template" key, so the error points to the entry that asked for the
            // template.
            t.Fail(e.reason);
        }
        if (name.empty()) {
            const DataNode n = DataNode(tmpl->Json(), "").Member("name");
            if (n.Exists() && n.IsString()) name = n.AsString();
        }
    } else if (node.Has("overrides")) {
        node.Member("overrides").Fail("overrides belong to a template instance");
    }
    return tmpl;
}

// An instance of a template: the template's object built in a context of its
// own, with this entry's overrides and those written further out.
std::unique_ptr<SceneObject> BuildInstance(const DataNode& node, const ObjectTemplate& tmpl, LoadContext& ctx,
                                           const std::string& rel) {
    const DataNode t = node.Member("template");
    const std::string path = t.AsString();
    // The templates being built on this thread: one that contains itself never ends.
    thread_local std::vector<std::string> building;
    // Checked before the path is pushed: if A holds B and B holds A, the list is A, B when A turns
    // up again and the build stops.
    if (std::find(building.begin(), building.end(), path) != building.end())
        t.Fail("template '" + path + "' includes itself");
    const std::string prefix = "template '" + tmpl.Path() + "' (" + tmpl.File() + "): ";
    LoadContext& inner = ctx.NewInner(t.Path(), prefix);
    OverrideSource own;
    if (auto ov = node.Member("overrides"); ov.Exists()) {
        if (!ov.IsObject()) ov.Fail("overrides is an object of object paths (\".\" for the instance itself)");
        // Depth 1 means written in the entry being built here. The refs pointer is this outer
        // context, because references in the overrides belong to the file that wrote them and not
        // to the template.
        own = {ov, &ctx, 1, "", std::make_shared<std::set<std::string>>()};
        inner.overrides.push_back(own);
    }
    // Overrides written further out reach into this template too, and win.
    for (const auto& s : ctx.overrides)
        inner.overrides.push_back({s.map, s.refs, s.depth + 1, JoinPath(s.under, rel), s.used});
    building.push_back(path);
    const DataNode root(tmpl.Json(), "");
    std::unique_ptr<SceneObject> object;
    try {
        object = SceneBuilder::BuildObject(root, inner);
        // The template's object becomes the root of its own context, so its references are looked
        // up within the instance.
        inner.roots = {object.get()};
        inner.rootName = object->name;
    } catch (const OverrideError& e) {
        building.pop_back();
        // Each instance level passed on the way out takes one off the depth. A fault written three
        // levels out is rethrown as 2, then as 1, and the third level turns it into a plain
        // DataError.
        if (e.depth > 1) throw OverrideError(e.path, e.reason, e.depth - 1);
        // At depth 1 the fault lies in this entry's own overrides, so it keeps its path and gets
        // no template prefix.
        throw DataError(e.path, e.reason);
    } catch (const DataError& e) {
        building.pop_back();
        // Here the fault lies in the template itself, so the message names the template and its
        // file.
        t.Fail(prefix + e.what());
    }
    building.pop_back();
    // The set exists only if the entry had overrides.
    if (own.used) CheckAllUsed(own, path);
    return object;
}

// The object's own keys: name, tag, layer, active flag and transform.
void ApplyObjectKeys(const DataNode& node, SceneObject& o) {
    if (auto n = node.Member("name"); n.Exists()) o.name = n.AsString();
    // Override paths use '/' between names, so a name containing one could not be told from a
    // path.
    if (o.name.empty() || o.name.find('/') != std::string::npos) node.Member("name").Fail("a name is non-empty and has no '/'");
    if (auto n = node.Member("tag"); n.Exists()) {
        o.tag = n.AsString();
        Scene::NoteChange();
    }
    if (auto n = node.Member("layer"); n.Exists()) {
        o.layer = n.AsInt();
        if (o.layer < 0 || o.layer > 31) n.Fail("a layer is 0 to 31");
    }
    if (auto n = node.Member("active"); n.Exists()) o.SetActive(n.AsBool());
    ApplyTransform(node, o);
}

// The entry's components, with the fields that instances further out set on them.
void AttachComponents(const DataNode& comps, SceneObject& o, LoadContext& ctx, const std::vector<Found>& found) {
    // The fields that instances set on this object's components, by type.
    Registry::OverrideLookup lookup;
    // The lookup refers to found and so must not outlive this call. It stays empty when nothing
    // overrides this object.
    if (!found.empty())
        lookup = [&found](const TypeInfo& type) {
            std::vector<FieldOverride> out;
            for (const auto& f : found)
                for (const auto& key : f.entry.Keys()) {
                    // Compares registry entries rather than text, so a full name and an
                    // unambiguous short name reach the same type. Unknown names are passed over
                    // here and reported by CheckAllUsed.
                    if (IsObjectOverride(key) || Registry::Find(key) != &type) continue;
                    const DataNode fields = f.entry.Member(key);
                    if (!fields.IsObject())
                        throw OverrideError(fields.Path(), "an override of " + key + " is an object of its fields",
                                            f.source->depth);
                    // Marked only when a component of this type is being created, so an override
                    // for a type the object lacks stays unmarked.
                    f.source->used->insert(f.key + "\t" + key);
                    out.push_back({fields, f.source->refs, f.source->depth});
                }
            return out;
        };
    for (std::size_t i = 0; i < comps.Size(); ++i) {
        ctx.current = &o;
        o.AttachComponent(Registry::CreateComponent(comps.At(i), ctx, lookup));
    }
}

void BuildChildren(const DataNode& kids, SceneObject& o, LoadContext& ctx) {
    // Names point into the children, which keep them for the whole build.
    std::unordered_set<std::string_view> names;
    // An instance already has its template's children; a child added by the entry may not repeat
    // one of their names.
    for (auto& existing : o.Children()) names.insert(existing->name);
    for (std::size_t i = 0; i < kids.Size(); ++i) {
        auto child = SceneBuilder::BuildObject(kids.At(i), ctx);
        if (!names.insert(child->name).second)
            kids.At(i).Member("name").Fail("two children of '" + o.name + "' are named '" + child->name + "'");
        o.AddChild(std::move(child));
    }
}

}  // namespace

// The order of steps decides which value wins: the template's, then the entry's own keys, then
// overrides from further out. Failures leave as exceptions, and the half-built object is destroyed
// with its pointer.
std::unique_ptr<SceneObject> SceneBuilder::BuildObject(const DataNode& node, LoadContext& ctx) {
    std::string name;
    const ObjectTemplate* tmpl = ReadHeader(node, name);
    // Must stand before the relative path is taken, and stays alive until the children are built.
    Building here(ctx, name);
    const std::string rel = ctx.RelativePath();

    std::unique_ptr<SceneObject> object;
    if (tmpl) {
        object = BuildInstance(node, *tmpl, ctx, rel);
    } else {
        object = std::make_unique<SceneObject>();
        // Only an instance may leave out its name, since it can take the template's.
        if (!node.Has("name")) node.Fail("an object needs a \"name\"");
    }

    SceneObject& o = *object;
    ApplyObjectKeys(node, o);
    const std::vector<Found> found = ctx.overrides.empty() ? std::vector<Found>{} : OverridesAt(ctx, rel);
    // BuildInstance has already applied outer overrides to an instance, but the entry's keys have
    // since written over them. With a template position of 0, an entry position of 5 and an outer
    // override of 9, the object goes to 9, then 5, and here back to 9.
    ApplyObjectOverrides(found, o);

    SceneObject* previous = ctx.current;
    if (auto comps = node.Member("components"); comps.Exists()) AttachComponents(comps, o, ctx, found);
    if (auto kids = node.Member("children"); kids.Exists()) BuildChildren(kids, o, ctx);
    // Components and children move the current object on; the caller gets its own back.
    ctx.current = previous;
    return object;
}

namespace {

// How much building an entry is: its objects, through its children.
std::size_t ObjectCount(const DataNode& entry) {
    std::size_t n = 1;
    if (!entry.IsObject() || !entry.Has("children")) return n;
    const DataNode kids = entry.Member("children");
    if (kids.IsArray())
        for (std::size_t i = 0; i < kids.Size(); ++i) n += ObjectCount(kids.At(i));
    return n;
}

void Report(std::atomic<float>* progress, float value) {
    // The value only rises, and a null pointer means that nobody is watching.
    if (progress && value > progress->load()) progress->store(value);
}

// Shares of the whole: reading the file, parsing it, building, resolving references.
constexpr float kRead = 0.05f, kParsed = 0.25f, kBuilt = 0.95f;

}  // namespace

// Returns either a scene or an error text, and turns data faults into the latter. The scene is
// built apart and handed over only when complete, so a failed load never yields a partial one.
SceneBuildResult SceneBuilder::BuildFromText(const std::string& text, const std::string& sceneName,
                                             const std::string& file, std::atomic<float>* progress) {
    SceneBuildResult result;
    Report(progress, kRead);
    Json json;
    try {
        json = ParseJsonText(text);
    } catch (const nlohmann::json::exception& e) {  // also numbers out of range
        result.error = file + ": not valid JSON: " + e.what();
        return result;
    } catch (const DataError& e) {
        result.error = file + ": " + e.what();
        return result;
    }
    auto scene = std::make_unique<Scene>(sceneName);
    try {
        // The node points into json, which therefore has to live until the fixups are done.
        const DataNode root(&json, "");
        if (!root.IsObject()) root.Fail("a scene file is an object with \"objects\"");
        for (const auto& key : root.Keys())
            if (key != "objects" && key != "comment") root.Member(key).Fail("unknown key '" + key + "' of a scene");
        LoadContext ctx;
        const DataNode objects = root.Member("objects");
        Report(progress, kParsed);
        std::size_t total = 0, done = 0;
        // Counting walks the entries an extra time, so it is skipped when no progress is wanted.
        if (progress && objects.IsArray())
            for (std::size_t i = 0; i < objects.Size(); ++i) total += ObjectCount(objects.At(i));
        std::unordered_set<std::string_view> names;
        for (std::size_t i = 0; i < objects.Size(); ++i) {
            auto o = BuildObject(objects.At(i), ctx);
            if (total > 0) {
                done += ObjectCount(objects.At(i));
                // With 1 of 4 objects done this gives 0.25 + 0.70 * 0.25 = 0.425.
                Report(progress, kParsed + (kBuilt - kParsed) * static_cast<float>(done) / static_cast<float>(total));
            }
            // The set holds views of the names inside the objects. Moving the owning pointer into
            // the scene does not move the object, so they stay valid.
            if (!names.insert(o->name).second)
                objects.At(i).Member("name").Fail("two root objects are named '" + o->name + "'");
            ctx.roots.push_back(&scene->AddRoot(std::move(o)));
        }
        // Comes after the loop because an object may refer to one that stands later in the file.
        ctx.RunFixups();
    } catch (const DataError& e) {
        result.error = file + ": " + e.what();
        return result;
    }
    result.scene = std::move(scene);
    Report(progress, 1.0f);
    return result;
}

SceneBuildResult SceneBuilder::BuildFromFile(const std::string& file, const std::string& sceneName,
                                             std::atomic<float>* progress) {
    std::ifstream in(file, std::ios::binary);
    // An unreadable file is returned as an error, like a parse fault, so callers have one way to
    // check.
    if (!in) {
        SceneBuildResult r;
        r.error = file + ": cannot be read";
        return r;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return BuildFromText(ss.str(), sceneName, file, progress);
}

}  // namespace Platform
