#pragma once
// The component registry: every component type by name, with its designer-set
// fields and the operations that wired events, animation events and scripts
// may call. Game code registers its types once at start-up:
//
//   Register<CarSelection>("TorvikGame.Menu.CarSelection")
//       .Field("_carsTransform", &CarSelection::_carsTransform)
//       .Operation("SelectLeft", &CarSelection::SelectLeft);
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/data/field_traits.h"
#include "platform/engine/component.h"

namespace Platform {

// The argument of an operation called from data: nothing, int, float, bool or text.
using OpArg = std::variant<std::monostate, int, float, bool, std::string>;
enum class ArgKind { None, Int, Float, Bool, Text };
const char* ArgKindName(ArgKind kind);

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    bool isStatic = false;
    std::function<void(Component*, const OpArg&)> invoke;
};

// A value read back from a running component, for scripts and checks.
struct Reading {
    bool isText = false;
    double number = 0;  // numbers, bools (0 or 1) and enums
    std::string text;
};

struct FieldInfo {
    std::string name;
    std::function<void(void* object, const DataNode&, LoadContext&)> read;
    // Empty for fields that have no plain value (references, records, lists).
    std::function<Reading(const Component&)> value;
};

// State a component shows without being a designer-set field (a body's speed).
struct ReadableInfo {
    std::string name;
    std::function<double(const Component&)> read;
};

// Fields of one component given by a template instance: read in refs, in place of the template's.
struct FieldOverride {
    DataNode fields;
    LoadContext* refs = nullptr;
    int depth = 1;
};

struct TypeInfo {
    std::string name;       // "TorvikGame.Menu.CarSelection"
    std::string shortName;  // "CarSelection"
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;  // empty for records
    std::map<std::string, FieldInfo, std::less<>> fields;
    std::map<std::string, OperationInfo, std::less<>> operations;
    std::map<std::string, ReadableInfo, std::less<>> readables;
    const TypeInfo* base = nullptr;

    const FieldInfo* FindField(std::string_view n) const;
    const OperationInfo* FindOperation(std::string_view n) const;
    const ReadableInfo* FindReadable(std::string_view n) const;
    // A readable, else a field with a plain value; false when neither is there.
    bool Read(const Component& c, std::string_view n, Reading& out) const;
};

class Registry {
public:
    static TypeInfo& Add(std::string name, std::type_index type);
    // By full name, or by short name when only one type has it.
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    static const TypeInfo* Of(const Component& c) { return Find(std::type_index(typeid(c))); }
    static std::vector<const TypeInfo*> All();

    // Reads a record (plain data struct) registered with RegisterRecord.
    static void ReadRecord(std::type_index type, void* object, const DataNode& node, LoadContext& ctx);
    // Builds a component from its data entry {"type", "enabled", "fields"}.
    static std::unique_ptr<Component> CreateComponent(const DataNode& entry, LoadContext& ctx);
    // The same, with the fields that template instances override for this type.
    using OverrideLookup = std::function<std::vector<FieldOverride>(const TypeInfo&)>;
    static std::unique_ptr<Component> CreateComponent(const DataNode& entry, LoadContext& ctx,
                                                      const OverrideLookup& overridesFor);
    // An argument from data, checked against what the operation takes.
    static OpArg ParseArg(const OperationInfo& op, const DataNode& node);
    static std::optional<OpArg> ParseArgText(const OperationInfo& op, const std::string& text);
};

namespace detail {
template <class T, class A> struct ArgOf;
template <> struct ArgOf<void, void> {};
template <class A> constexpr ArgKind KindOf() {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, int>) return ArgKind::Int;
    else if constexpr (std::is_same_v<D, float>) return ArgKind::Float;
    else if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
    else if constexpr (std::is_same_v<D, std::string>) return ArgKind::Text;
    else static_assert(sizeof(A) == 0, "operations take nothing, int, float, bool or text");
}
template <class A> decltype(auto) Get(const OpArg& a) {
    using D = std::decay_t<A>;
    return std::get<D>(a);
}
template <class M> constexpr bool IsPlainValue() {
    return std::is_arithmetic_v<M> || std::is_enum_v<M> || std::is_same_v<M, std::string>;
}
template <class M> Reading ReadingOf(const M& v) {
    Reading r;
    if constexpr (std::is_same_v<M, std::string>) {
        r.isText = true;
        r.text = v;
    } else {
        r.number = static_cast<double>(v);
    }
    return r;
}
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    // Components arrive as a Component* (so a type whose Component base is not
    // first still gets the right address); records as a pointer to themselves.
    template <class M> TypeBuilder& Field(const std::string& name, M T::*member) {
        FieldInfo info{name, [member](void* obj, const DataNode& node, LoadContext& ctx) {
                           FieldTraits<M>::Read(node, Self(obj)->*member, ctx);
                       }, {}};
        if constexpr (detail::IsPlainValue<M>() && std::is_base_of_v<Component, T>)
            info.value = [member](const Component& c) { return detail::ReadingOf(Self(c)->*member); };
        _info.fields[name] = std::move(info);
        return *this;
    }
    // State that scripts may read: Readable("speed", [](const Body& b) { return double(b.Speed()); }).
    template <class F> TypeBuilder& Readable(const std::string& name, F read) {
        static_assert(std::is_base_of_v<Component, T>, "only components have readable state");
        _info.readables[name] = {name, [read](const Component& c) { return static_cast<double>(read(*Self(c))); }};
        return *this;
    }
    TypeBuilder& Operation(const std::string& name, void (T::*fn)()) {
        _info.operations[name] = {name, ArgKind::None, false,
                                  [fn](Component* c, const OpArg&) { (static_cast<T*>(c)->*fn)(); }};
        return *this;
    }
    template <class A> TypeBuilder& Operation(const std::string& name, void (T::*fn)(A)) {
        _info.operations[name] = {name, detail::KindOf<A>(), false, [fn](Component* c, const OpArg& a) {
                                      (static_cast<T*>(c)->*fn)(detail::Get<A>(a));
                                  }};
        return *this;
    }
    // An operation that is a function of the component; its argument, of the kind
    // given, is checked when a file wires it and then handed over.
    TypeBuilder& Operation(const std::string& name, ArgKind arg, std::function<void(T&, const OpArg&)> fn) {
        _info.operations[name] = {name, arg, false,
                                  [fn = std::move(fn)](Component* c, const OpArg& a) { fn(*static_cast<T*>(c), a); }};
        return *this;
    }
    TypeBuilder& Operation(const std::string& name, void (*fn)()) {
        _info.operations[name] = {name, ArgKind::None, true, [fn](Component*, const OpArg&) { fn(); }};
        return *this;
    }
    template <class A> TypeBuilder& Operation(const std::string& name, void (*fn)(A)) {
        _info.operations[name] = {name, detail::KindOf<A>(), true,
                                  [fn](Component*, const OpArg& a) { fn(detail::Get<A>(a)); }};
        return *this;
    }
    // Fields and operations of a registered base type are found through this type too.
    template <class B> TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        _info.base = Registry::Find(std::type_index(typeid(B)));
        return *this;
    }

private:
    static const T* Self(const Component& c) {
        if constexpr (std::is_base_of_v<Component, T>) return static_cast<const T*>(&c);
        else return nullptr;
    }
    static T* Self(void* obj) {
        if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(static_cast<Component*>(obj));
        else return static_cast<T*>(obj);
    }
    TypeInfo& _info;
};

template <class T> TypeBuilder<T> Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "Register<T> is for components; use RegisterRecord for data");
    TypeInfo& info = Registry::Add(std::move(name), std::type_index(typeid(T)));
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        info.create = [] { return std::unique_ptr<Component>(new T()); };
    return TypeBuilder<T>(info);
}

template <class T> TypeBuilder<T> RegisterRecord(std::string name) {
    TypeInfo& info = Registry::Add(std::move(name), std::type_index(typeid(T)));
    return TypeBuilder<T>(info);
}

}  // namespace Platform
