#pragma once
// A designer-set reference to a component, held weakly: it reads like a
// component path field and turns null when the component is destroyed.
#include "platform/data/field_traits.h"

namespace Platform {

template <class T>
struct FieldTraits<WeakRef<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void Read(const DataNode& n, WeakRef<T>& out, LoadContext& ctx) {
        out = WeakRef<T>();
        if (n.IsNull()) return;
        const std::string path = n.AsString();
        SceneObject* self = ctx.current;
        ctx.Defer([&out, path, n, self, &ctx] {
            SceneObject* o = ctx.ResolveObject(path, n, self);
            if (!o) return;
            T* c = o->GetComponent<T>();
            if (!c) n.Fail("'" + path + "' has no " + TypeDisplayName(std::type_index(typeid(T))));
            out = WeakRef<T>(c);
        });
    }
};

}  // namespace Platform
