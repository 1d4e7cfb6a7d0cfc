#pragma once
// A designer-wired event: calls set in data (target object, component type,
// operation, optional argument) plus listeners added in code. An empty event
// does nothing.
#include <functional>
#include <string>
#include <vector>

#include "platform/data/registry.h"

namespace Platform {

struct PersistentCall {
    WeakRef<Component> target;
    const OperationInfo* op = nullptr;
    OpArg arg;
    bool dynamic = false;  // takes the event's own argument
};

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    // A listener added in code; the key (receiver, tag) lets it be removed or
    // ignored when added again.
    void AddListener(Listener fn, const void* receiver = nullptr, const char* tag = nullptr) {
        _listeners.push_back({receiver, tag, std::move(fn)});
    }
    bool HasListener(const void* receiver, const char* tag) const {
        for (auto& l : _listeners)
            if (l.receiver == receiver && l.tag == tag && receiver) return true;
        return false;
    }
    void RemoveListener(const void* receiver, const char* tag) {
        for (auto it = _listeners.begin(); it != _listeners.end(); ++it)
            if (it->receiver == receiver && it->tag == tag) {
                _listeners.erase(it);
                return;
            }
    }
    void RemoveAllListeners() { _listeners.clear(); }

    bool Empty() const { return calls.empty() && _listeners.empty(); }
    std::size_t PersistentCount() const { return calls.size(); }

    void Invoke(Args... args) const {
        const auto callsNow = calls;
        for (const auto& call : callsNow) {
            if (!call.op) continue;
            Component* target = call.target.get();
            if (!call.op->isStatic && !target) continue;  // its object is gone
            if constexpr (sizeof...(Args) == 1) {
                if (call.dynamic) {
                    call.op->invoke(target, OpArg(args...));  // a copy: later calls get it too
                    continue;
                }
            }
            call.op->invoke(target, call.arg);
        }
        const auto listenersNow = _listeners;
        for (const auto& l : listenersNow)
            if (l.fn) l.fn(args...);
    }

    std::vector<PersistentCall> calls;

private:
    struct Entry {
        const void* receiver;
        const char* tag;
        Listener fn;
    };
    std::vector<Entry> _listeners;
};

// Reads [{"target": path, "component": type, "operation": name, "arg": value}, ...].
// dynamicKind: the kind of the event's own argument (None for a parameterless event).
void ReadPersistentCalls(const DataNode& n, std::vector<PersistentCall>& out, LoadContext& ctx, ArgKind dynamicKind);

namespace detail {
template <class... Args> constexpr ArgKind EventArgKind() {
    if constexpr (sizeof...(Args) == 0) return ArgKind::None;
    else if constexpr (sizeof...(Args) == 1) return KindOf<Args...>();
    else return ArgKind::None;
}
}  // namespace detail

template <class... Args>
struct FieldTraits<Event<Args...>> {
    static void Read(const DataNode& n, Event<Args...>& out, LoadContext& ctx) {
        ReadPersistentCalls(n, out.calls, ctx, detail::EventArgKind<Args...>());
    }
};

}  // namespace Platform
