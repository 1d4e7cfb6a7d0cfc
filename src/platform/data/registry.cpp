/*
 * Maps type names and C++ types to their descriptions and uses those to turn data nodes into
 * components, records, field values and wired calls. Types must be added before data that names
 * them is read, because an unknown name is refused. Values are read at once, but a reference to an
 * object only stores its path and queues a fix-up in the LoadContext. Contexts of nested templates
 * pass their fix-ups outward to the outermost one, so paths are resolved when RunFixups is called
 * there. Until then, the fields and calls being filled must stay at the same address.
 */
#include "platform/data/registry.h"

#include <cctype>
#include <cstdlib>
#include <mutex>

#include "platform/data/event.h"
#include "platform/data/resources.h"
#include "platform/engine/scene_object.h"

namespace Platform {
namespace {

// byName owns the descriptions and byType points at the same ones. The unique_ptr keeps each
// address fixed while the maps grow, which matters because wired calls keep pointers to
// operations. std::less<> lets a string_view be looked up without building a string.
struct RegistryState {
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
    std::map<std::type_index, TypeInfo*> byType;
};

// Built on first use, so types may be registered from static initialisers in other files, whatever
// order those run in.
RegistryState& R() {
    static RegistryState r;
    return r;
}

// "Game.Cars.Wheel" gives "Wheel"; a name without a dot is its own short name.
std::string ShortName(const std::string& name) {
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

}  // namespace

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "nothing";
        case ArgKind::Int: return "an integer";
        case ArgKind::Float: return "a number";
        case ArgKind::Bool: return "true or false";
        case ArgKind::Text: return "a text";
    }
    return "nothing";
}

// Searches the type itself before its bases, so an entry of a derived type hides one of the same
// name further up.
const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (auto it = t->fields.find(n); it != t->fields.end()) return &it->second;
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (auto it = t->operations.find(n); it != t->operations.end()) return &it->second;
    return nullptr;
}

const ReadableInfo* TypeInfo::FindReadable(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (auto it = t->readables.find(n); it != t->readables.end()) return &it->second;
    return nullptr;
}

// A readable wins over a field of the same name. A field without a value function counts as not
// found, and out is left untouched whenever the result is false.
bool TypeInfo::Read(const Component& c, std::string_view n, Reading& out) const {
    if (const ReadableInfo* r = FindReadable(n)) {
        out = Reading{false, r->read(c), {}};
        return true;
    }
    const FieldInfo* f = FindField(n);
    if (!f || !f->value) return false;
    out = f->value(c);
    return true;
}

TypeInfo& Registry::Add(std::string name, std::type_index type) {
    auto& r = R();
    // A repeated registration gets the first description back and its new name is ignored.
    if (auto it = r.byType.find(type); it != r.byType.end()) return *it->second;  // registered once
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->shortName = ShortName(name);
    info->type = type;
    // Taken before the move below empties info.
    TypeInfo* raw = info.get();
    r.byName[name] = std::move(info);
    r.byType[type] = raw;
    return *raw;
}

// The full name is tried first, then the short one. With "Game.Door" and "Ui.Door" registered,
// "Door" matches both and gives null, while either full name still works. A type whose full name
// is just "Door" would win outright.
const TypeInfo* Registry::Find(std::string_view name) {
    auto& r = R();
    if (auto it = r.byName.find(name); it != r.byName.end()) return it->second.get();
    const TypeInfo* found = nullptr;
    for (auto& [full, info] : r.byName)
        if (info->shortName == name) {
            if (found) return nullptr;  // ambiguous
            found = info.get();
        }
    return found;
}

const TypeInfo* Registry::Find(std::type_index type) {
    auto& r = R();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

// The result is sorted by full name, since that is the order of the map.
std::vector<const TypeInfo*> Registry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [n, info] : R().byName) out.push_back(info.get());
    return out;
}

// Only the keys present are read, so a field that the data leaves out keeps the value the object
// already had. An unknown key is an error, which catches misspellings.
void Registry::ReadRecord(std::type_index type, void* object, const DataNode& node, LoadContext& ctx) {
    const TypeInfo* info = Find(type);
    if (!info) node.Fail("no reader for fields of type " + std::string(type.name()));
    if (!node.IsObject()) node.Fail("expected an object with the fields of " + info->name);
    for (const auto& key : node.Keys()) {
        const FieldInfo* f = info->FindField(key);
        if (!f) node.Member(key).Fail("unknown field '" + key + "' of " + info->name);
        f->read(object, node.Member(key), ctx);
    }
}

void ReadRegisteredRecord(std::type_index type, void* object, const DataNode& node, LoadContext& ctx) {
    Registry::ReadRecord(type, object, node, ctx);
}

std::unique_ptr<Component> Registry::CreateComponent(const DataNode& entry, LoadContext& ctx) {
    return CreateComponent(entry, ctx, nullptr);
}

// Builds one component in two passes: first the entry's own values, except those an override
// replaces, then the overrides. Overrides are ordered, and the last one that sets a key wins. The
// returned component may still have unresolved references, so it must outlive the pending fix-ups.
std::unique_ptr<Component> Registry::CreateComponent(const DataNode& entry, LoadContext& ctx,
                                                     const OverrideLookup& overridesFor) {
    if (!entry.IsObject()) entry.Fail("a component is an object with a \"type\"");
    for (const auto& key : entry.Keys())
        if (key != "type" && key != "enabled" && key != "fields")
            entry.Member(key).Fail("unknown key '" + key + "' (a component has type, enabled, fields)");
    const std::string typeName = entry.Member("type").AsString();
    const TypeInfo* info = Find(typeName);
    if (!info) entry.Member("type").Fail("unknown component type '" + typeName + "'");
    // Records are registered too, but a type without a create function cannot stand as a
    // component.
    if (!info->create) entry.Member("type").Fail("'" + typeName + "' is not a component that data can create");
    std::unique_ptr<Component> c = info->create();
    std::vector<FieldOverride> overrides;
    if (overridesFor) overrides = overridesFor(*info);
    // True if any override sets the key. The entry's own value is then skipped, though its name is
    // still checked below.
    auto overridden = [&](const std::string& key) {
        for (const auto& o : overrides)
            if (o.fields.Has(key)) return true;
        return false;
    };
    if (auto en = entry.Member("enabled"); en.Exists() && !overridden("enabled")) c->SetEnabled(en.AsBool());
    if (auto fields = entry.Member("fields"); fields.Exists()) {
        if (!fields.IsObject()) fields.Fail("fields is an object of field names and values");
        for (const auto& key : fields.Keys()) {
            const FieldInfo* f = info->FindField(key);
            if (!f) fields.Member(key).Fail("unknown field '" + key + "' of " + info->name);
            if (!overridden(key)) f->read(c.get(), fields.Member(key), ctx);
        }
    }
    // Each field once, from the last instance that sets it: a list field read
    // twice would leave fix-ups pointing into its old entries.
    for (std::size_t i = 0; i < overrides.size(); ++i) {
        const FieldOverride& o = overrides[i];
        SceneObject* const saved = o.refs->current;
        // A "." in an override means the object being built here, yet its other paths resolve
        // where the instance is written. So the value is read with the refs context, whose current
        // object is swapped for this one. The readers copy current when they queue a fix-up, so
        // putting the old one back afterwards does not disturb them.
        o.refs->current = ctx.current;
        for (const auto& key : o.fields.Keys()) {
            // If overrides 0 and 1 both set "speed", round 0 finds it in 1 and skips it, and round
            // 1 reads it.
            bool later = false;
            for (std::size_t j = i + 1; j < overrides.size(); ++j) later = later || overrides[j].fields.Has(key);
            if (later) continue;
            if (key == "enabled") {
                try {
                    c->SetEnabled(o.fields.Member(key).AsBool());
                } catch (const DataError& e) {
                    throw OverrideError(e.path, e.reason, o.depth);
                }
                continue;
            }
            try {
                const FieldInfo* f = info->FindField(key);
                if (!f) o.fields.Member(key).Fail("unknown field '" + key + "' of " + info->name);
                // Passing refs instead of ctx also queues the fix-ups there, so a bad path is
                // reported for the file that wrote the override.
                f->read(c.get(), o.fields.Member(key), *o.refs);
            } catch (const OverrideError&) {
                // Must come before the DataError handler, which would catch this derived type as
                // well and replace its depth.
                throw;
            } catch (const DataError& e) {
                o.refs->current = saved;
                throw OverrideError(e.path, e.reason, o.depth);
            }
        }
        o.refs->current = saved;
    }
    return c;
}

// Checks the argument against the operation's kind while loading, so a mismatch is reported at its
// place in the data. An operation without an argument accepts a missing or null node.
OpArg Registry::ParseArg(const OperationInfo& op, const DataNode& n) {
    switch (op.arg) {
        case ArgKind::None:
            if (n.Exists() && !n.IsNull()) n.Fail("'" + op.name + "' takes no argument");
            return {};
        case ArgKind::Int: return n.AsInt();
        case ArgKind::Float: return n.AsFloat();
        case ArgKind::Bool: return n.AsBool();
        case ArgKind::Text: return n.AsString();
    }
    return {};
}

// The same conversion for plain text, giving nullopt instead of an error when the text does not
// fit the kind.
std::optional<OpArg> Registry::ParseArgText(const OperationInfo& op, const std::string& text) {
    char* end = nullptr;
    switch (op.arg) {
        case ArgKind::None:
            if (!text.empty()) return std::nullopt;
            return OpArg{};
        case ArgKind::Int: {
            const long v = std::strtol(text.c_str(), &end, 10);
            // The whole text must be used up: "12x" stops at the x and is refused. The empty text
            // needs its own test, because there the end pointer already stands on the terminator
            // and would pass as success.
            if (text.empty() || *end) return std::nullopt;
            return OpArg{static_cast<int>(v)};
        }
        case ArgKind::Float: {
            const float v = std::strtof(text.c_str(), &end);
            if (text.empty() || *end) return std::nullopt;
            return OpArg{v};
        }
        case ArgKind::Bool:
            if (text == "true") return OpArg{true};
            if (text == "false") return OpArg{false};
            return std::nullopt;
        case ArgKind::Text: return OpArg{text};
    }
    return std::nullopt;
}

// Used in error messages, so an unregistered type gets a general phrase instead of failing.
std::string TypeDisplayName(std::type_index type) {
    if (const TypeInfo* t = Registry::Find(type)) return t->name;
    return "component of the required type";
}

// out needs room for maxCount floats. The count is checked before anything is written, and with
// fewer than maxCount entries the remaining floats keep their values.
void ReadFloats(const DataNode& n, float* out, std::size_t minCount, std::size_t maxCount) {
    const std::size_t size = n.Size();
    if (size < minCount || size > maxCount)
        n.Fail("expected " + std::to_string(minCount) + " numbers, found " + std::to_string(size));
    for (std::size_t i = 0; i < size; ++i) out[i] = n.At(i).AsFloat();
}

// "#ff8000" gives 255/255 = 1, 128/255 = about 0.5, 0, and alpha 1 because there is no fourth
// pair.
void ReadColor(const DataNode& n, Color& c) {
    if (n.IsString()) {
        const std::string s = n.AsString();
        auto hex = [&](std::size_t at) {
            char* end = nullptr;
            const std::string part = s.substr(at, 2);
            // strtol alone would accept a sign or a leading space, such as "+f", so both
            // characters are tested as digits first.
            if (part.size() != 2 || !std::isxdigit(static_cast<unsigned char>(part[0])) ||
                !std::isxdigit(static_cast<unsigned char>(part[1])))
                n.Fail("bad colour '" + s + "' (use #rrggbb or #rrggbbaa)");
            const long v = std::strtol(part.c_str(), &end, 16);
            if (*end || part.size() != 2) n.Fail("bad colour '" + s + "' (use #rrggbb or #rrggbbaa)");
            return static_cast<float>(v) / 255.0f;
        };
        if (s.size() != 7 && s.size() != 9) n.Fail("bad colour '" + s + "' (use #rrggbb or #rrggbbaa)");
        if (s[0] != '#') n.Fail("bad colour '" + s + "' (use #rrggbb or #rrggbbaa)");
        c = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
        return;
    }
    // Starts at 1 so that three numbers leave alpha opaque.
    float v[4] = {1, 1, 1, 1};
    ReadFloats(n, v, 3, 4);
    c = {v[0], v[1], v[2], v[3]};
}

// Returns the position in the table, not the enum's value. The first match wins, and a number
// written as a string is compared only with the names.
std::size_t FindEnumEntry(const DataNode& n, const char* const* names, const int* values, std::size_t count) {
    if (n.IsInteger()) {
        const int v = n.AsInt();
        for (std::size_t i = 0; i < count; ++i)
            if (values[i] == v) return i;
    } else if (n.IsString()) {
        const std::string s = n.AsString();
        for (std::size_t i = 0; i < count; ++i) {
            const std::string name = names[i];
            // Comparing lengths first keeps the index k inside both strings.
            bool same = name.size() == s.size();
            for (std::size_t k = 0; same && k < s.size(); ++k)
                same = std::tolower(static_cast<unsigned char>(s[k])) == std::tolower(static_cast<unsigned char>(name[k]));
            if (same) return i;
        }
    }
    // Reached when nothing matched and also when the node is neither integer nor string.
    std::string list;
    for (std::size_t i = 0; i < count; ++i)
        list += (i ? ", " : "") + std::string(names[i]) + " (" + std::to_string(values[i]) + ")";
    n.Fail("expected one of " + list + ", found " + n.Dump());
}

// Unlike object references, the template is loaded right away.
void FieldTraits<const ObjectTemplate*>::Read(const DataNode& n, const ObjectTemplate*& out, LoadContext&) {
    out = nullptr;
    if (n.IsNull()) return;
    const std::string path = n.AsString();
    if (path.empty()) n.Fail("a template path is empty");
    try {
        out = &Resources::LoadTemplate(path);
    } catch (const DataError& e) {
        // Only the reason is passed on; the place reported is the field that names the template.
        n.Fail(e.reason);
    } catch (const std::exception& e) {
        n.Fail("template '" + path + "' cannot be read: " + e.what());
    }
}

void FieldTraits<Transform*>::Read(const DataNode& n, Transform*& out, LoadContext& ctx) {
    out = nullptr;
    if (n.IsNull()) return;
    const std::string path = n.AsString();
    SceneObject* self = ctx.current;
    // The path and self are copied because the build moves on to other objects before this runs,
    // while out is held by reference and must not move.
    ctx.Defer([&out, path, n, self, &ctx] {
        if (SceneObject* o = ctx.ResolveObject(path, n, self)) out = &o->GetTransform();
    });
}

// The new context is owned here and lives as long as this one, which the queued fix-ups need since
// they refer to it. Holding it by pointer keeps the returned reference valid when more are added.
LoadContext& LoadContext::NewInner(std::string wherePath, std::string prefix) {
    auto inner = std::make_unique<LoadContext>();
    inner->_outer = this;
    inner->_wherePath = std::move(wherePath);
    inner->_prefix = std::move(prefix);
    inner->lenientScenePaths = lenientScenePaths;
    _inner.push_back(std::move(inner));
    return *_inner.back();
}

void LoadContext::Defer(std::function<void()> fixup) {
    if (!_outer) {
        _fixups.push_back(std::move(fixup));
        return;
    }
    // Each level adds its own wrapper, so an error two templates deep ends up with both prefixes,
    // at the path of the outermost instance.
    _outer->Defer([f = std::move(fixup), where = _wherePath, prefix = _prefix] {
        try {
            f();
        } catch (const DataError& e) {
            throw DataError(where, prefix + e.what());
        }
    });
}

// With building = [Car, Body, Wheel] this gives "Body/Wheel"; the root itself gives ".".
std::string LoadContext::RelativePath() const {
    if (building.size() <= 1) return ".";
    std::string out;
    for (std::size_t i = 1; i < building.size(); ++i) out += (i > 1 ? "/" : "") + building[i];
    return out;
}

SceneObject* LoadContext::ResolveObject(std::string_view path, const DataNode& where, SceneObject* self) const {
    if (path == ".") {
        if (!self) where.Fail("'.' names the object itself, but there is none here");
        return self;
    }
    const std::vector<SceneObject*>* from = &roots;
    if (!path.empty() && path[0] == '/') {
        const LoadContext& top = Outermost();
        path.remove_prefix(1);
        from = &top.roots;
        // A template checked on its own cannot see the scene it is meant for.
        if (top.lenientScenePaths) {
            // Only the first part decides: "/Level/Gate" is left unresolved if no root is called
            // Level, but if there is one, a missing Gate is still an error.
            const auto slash = path.find('/');
            bool found = false;
            for (SceneObject* root : *from) found = found || root->name == path.substr(0, slash);
            if (!found) return nullptr;
        }
    }
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    // The alias must come from the same context as the roots being searched.
    const std::string& alias = from == &roots ? rootName : Outermost().rootName;
    for (SceneObject* root : *from) {
        if (root->name != head && (alias.empty() || alias != head)) continue;
        if (slash == std::string_view::npos) return root;
        // When the child is missing the loop goes on, since another root may have the same name.
        if (SceneObject* o = root->FindChild(path.substr(slash + 1))) return o;
    }
    where.Fail("no object at '" + std::string(path) + "'");
}

void ReadPersistentCalls(const DataNode& n, std::vector<PersistentCall>& out, LoadContext& ctx, ArgKind dynamicKind) {
    out.clear();
    if (n.IsNull()) return;
    const std::size_t size = n.Size();
    // Sized once up front, because the fix-ups below hold references to the entries.
    out.resize(size);
    for (std::size_t i = 0; i < size; ++i) {
        const DataNode e = n.At(i);
        if (!e.IsObject()) e.Fail("a wired call is an object with target, component, operation");
        for (const auto& key : e.Keys())
            if (key != "target" && key != "component" && key != "operation" && key != "arg")
                e.Member(key).Fail("unknown key '" + key + "' (a wired call has target, component, operation, arg)");
        const std::string typeName = e.Member("component").AsString();
        const TypeInfo* type = Registry::Find(typeName);
        if (!type) e.Member("component").Fail("unknown component type '" + typeName + "'");
        const std::string opName = e.Member("operation").AsString();
        const OperationInfo* op = type->FindOperation(opName);
        if (!op) e.Member("operation").Fail("'" + type->name + "' has no operation '" + opName + "'");
        PersistentCall& call = out[i];
        call.op = op;
        const DataNode arg = e.Member("arg");
        if (!arg.Exists() && op->arg != ArgKind::None) {
            // Without "arg" the call forwards the event's own argument, so the kinds must agree:
            // an event carrying a float can drive an operation that takes a float, but one that
            // takes an integer needs "arg". When "arg" is given, that fixed value is used even if
            // the kinds agree.
            if (op->arg != dynamicKind)
                e.Fail("'" + opName + "' takes " + ArgKindName(op->arg) + ": give \"arg\"");
            call.dynamic = true;
        } else {
            call.arg = Registry::ParseArg(*op, arg);
        }
        const std::string target = e.Member("target").AsString();
        SceneObject* self = ctx.current;
        const std::type_index wanted = type->type;
        const DataNode where = e.Member("target");
        ctx.Defer([&call, target, where, self, &ctx, wanted, type] {
            SceneObject* o = ctx.ResolveObject(target, where, self);
            // Happens only in a lenient check; the target then stays empty.
            if (!o) return;
            for (auto& c : o->Components())
                if (const Component& component = *c; std::type_index(typeid(component)) == wanted) {
                    call.target = c.get();
                    return;
                }
            // A subclass of the named type serves too.
            for (auto& c : o->Components())
                for (const TypeInfo* t = Registry::Of(*c); t; t = t->base)
                    if (t == type) {
                        call.target = c.get();
                        return;
                    }
            where.Fail("'" + target + "' has no " + type->name);
        });
    }
}

}  // namespace Platform
