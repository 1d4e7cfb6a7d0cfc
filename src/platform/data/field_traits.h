#pragma once
// How a designer-set field of each C++ type is read from data. Add a
// specialisation of FieldTraits<T> for a new kind of field.
#include <array>
#include <iterator>
#include <utility>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/data/data_node.h"
#include "platform/data/load_context.h"
#include "platform/engine/math.h"
#include "platform/engine/scene_object.h"

namespace Platform {

class Component;
class SceneObject;
class Transform;

template <class T, class Enable = void>
struct FieldTraits;

// Records (plain structs registered with RegisterRecord) and anything else.
void ReadRegisteredRecord(std::type_index type, void* object, const DataNode& node, LoadContext& ctx);
template <class T, class Enable>
struct FieldTraits {
    static void Read(const DataNode& node, T& out, LoadContext& ctx) {
        ReadRegisteredRecord(std::type_index(typeid(T)), &out, node, ctx);
    }
};

template <> struct FieldTraits<bool> {
    static void Read(const DataNode& n, bool& out, LoadContext&) { out = n.AsBool(); }
};
template <> struct FieldTraits<int> {
    static void Read(const DataNode& n, int& out, LoadContext&) { out = n.AsInt(); }
};
template <> struct FieldTraits<float> {
    static void Read(const DataNode& n, float& out, LoadContext&) { out = n.AsFloat(); }
};
template <> struct FieldTraits<double> {
    static void Read(const DataNode& n, double& out, LoadContext&) { out = n.AsDouble(); }
};
template <> struct FieldTraits<std::string> {
    static void Read(const DataNode& n, std::string& out, LoadContext&) { out = n.IsNull() ? "" : n.AsString(); }
};

// An enumeration with a name table is read by name (case ignored) or by the
// number of one of its values; anything else is refused. Give one with
//   template <> struct Platform::EnumNames<MyEnum> {
//       static constexpr std::pair<const char*, MyEnum> names[] = {{"First", MyEnum::First}, ...};
//   };
// Without a table the number is taken as it stands.
template <class E>
struct EnumNames;
template <class E>
concept HasEnumNames = requires { EnumNames<E>::names; };
// The index of the entry whose name (case ignored) or number matches, else it fails naming the choices.
std::size_t FindEnumEntry(const DataNode& n, const char* const* names, const int* values, std::size_t count);

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const DataNode& n, E& out, LoadContext&) {
        if constexpr (HasEnumNames<E>) {
            constexpr auto& table = EnumNames<E>::names;
            constexpr std::size_t count = std::size(table);
            const char* names[count];
            int values[count];
            for (std::size_t i = 0; i < count; ++i) {
                names[i] = table[i].first;
                values[i] = static_cast<int>(table[i].second);
            }
            out = table[FindEnumEntry(n, names, values, count)].second;
        } else {
            out = static_cast<E>(n.AsInt());
        }
    }
};

void ReadFloats(const DataNode& n, float* out, std::size_t minCount, std::size_t maxCount);
template <> struct FieldTraits<Vec2> {
    static void Read(const DataNode& n, Vec2& v, LoadContext&) { ReadFloats(n, &v.x, 2, 2); }
};
template <> struct FieldTraits<Vec3> {
    static void Read(const DataNode& n, Vec3& v, LoadContext&) { ReadFloats(n, &v.x, 3, 3); }
};
template <> struct FieldTraits<Vec4> {
    static void Read(const DataNode& n, Vec4& v, LoadContext&) { ReadFloats(n, &v.x, 4, 4); }
};
// [r, g, b], [r, g, b, a] (0..1) or "#rrggbb" / "#rrggbbaa".
void ReadColor(const DataNode& n, Color& c);
template <> struct FieldTraits<Color> {
    static void Read(const DataNode& n, Color& c, LoadContext&) { ReadColor(n, c); }
};
// Euler angles in degrees.
template <> struct FieldTraits<Quat> {
    static void Read(const DataNode& n, Quat& q, LoadContext&) {
        Vec3 e;
        ReadFloats(n, &e.x, 3, 3);
        q = QuatFromEuler(e);
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static void Read(const DataNode& n, std::vector<T>& out, LoadContext& ctx) {
        out.clear();
        if (n.IsNull()) return;
        const std::size_t size = n.Size();
        out.resize(size);  // sized first: deferred fix-ups keep pointers into it
        for (std::size_t i = 0; i < size; ++i) FieldTraits<T>::Read(n.At(i), out[i], ctx);
    }
};
template <class T, std::size_t N>
struct FieldTraits<std::array<T, N>> {
    static void Read(const DataNode& n, std::array<T, N>& out, LoadContext& ctx) {
        if (n.Size() > N) n.Fail("at most " + std::to_string(N) + " entries");
        for (std::size_t i = 0; i < n.Size(); ++i) FieldTraits<T>::Read(n.At(i), out[i], ctx);
    }
};

// An object template by its asset path ("Prefabs/Cars/Car0"); null for null.
// A path with no readable template file is refused.
class ObjectTemplate;
template <> struct FieldTraits<const ObjectTemplate*> {
    static void Read(const DataNode& n, const ObjectTemplate*& out, LoadContext& ctx);
};

// References to objects and components: a path, resolved once the whole file is built.
std::string TypeDisplayName(std::type_index type);

template <> struct FieldTraits<SceneObject*> {
    static void Read(const DataNode& n, SceneObject*& out, LoadContext& ctx) {
        out = nullptr;
        if (n.IsNull()) return;
        const std::string path = n.AsString();
        SceneObject* self = ctx.current;
        ctx.Defer([&out, path, n, self, &ctx] { out = ctx.ResolveObject(path, n, self); });
    }
};
template <> struct FieldTraits<Transform*> {
    static void Read(const DataNode& n, Transform*& out, LoadContext& ctx);
};
template <class T>
struct FieldTraits<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void Read(const DataNode& n, T*& out, LoadContext& ctx) {
        out = nullptr;
        if (n.IsNull()) return;
        const std::string path = n.AsString();
        SceneObject* self = ctx.current;
        ctx.Defer([&out, path, n, self, &ctx] {
            SceneObject* o = ctx.ResolveObject(path, n, self);
            if (!o) return;
            out = o->GetComponent<T>();
            if (!out) n.Fail("'" + path + "' has no " + TypeDisplayName(std::type_index(typeid(T))));
        });
    }
};

}  // namespace Platform
