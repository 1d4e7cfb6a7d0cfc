#pragma once
// A multicast event channel: a slot holding nothing or an immutable, ordered list
// of callbacks. Subscribe and unsubscribe build a new list and install it by
// compare-and-swap, retrying on contention; they are lock-free and safe from any
// thread. Send reads the slot once and calls that list in subscription order, so
// changes made during a send (even by its own callbacks) count from the next send.
//
// Old lists are reclaimed without locks: every access to a list happens inside a
// read section counted in _readers, and a replaced list is pushed on a retired
// stack that is freed only when a reclaimer sees no read section open. (On g++ 12
// neither std::atomic<std::shared_ptr> nor the free atomic_* functions on a
// shared_ptr are lock-free: both take a mutex.)
//
// Depends on the standard library only.
#include <atomic>
#include <cstddef>
#include <cstring>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace TorvikGame {

namespace channel_detail {
// Small payloads travel by value, the others by const reference, so one send
// never copies a payload per callback.
template <class P>
using Pass = std::conditional_t<std::is_scalar_v<std::decay_t<P>>, std::decay_t<P>, const std::decay_t<P>&>;
}  // namespace channel_detail

template <class... Payload>
class Channel {
public:
    // A (receiver, operation) pair. Two callbacks are equal when they name the same
    // receiver object and the same operation, so one built anew equals the one
    // subscribed. Trivially copyable: a thunk, the receiver and the operation's bytes.
    //
    // The operation can be named at compile time, Of<&Me::Handle>(this), or passed
    // as a pointer, Of(this, &Me::Handle). Both build equal callbacks; the first
    // calls the operation directly from its thunk and sends faster.
    class Callback {
    public:
        template <class R, class C, class Ret, class... A>
        static Callback Of(R* receiver, Ret (C::*op)(A...)) {
            return Member<C>(receiver, op, &MemberThunk<C, decltype(op)>);
        }
        template <class R, class C, class Ret, class... A>
        static Callback Of(R* receiver, Ret (C::*op)(A...) const) {
            return Member<const C>(receiver, op, &MemberThunk<const C, decltype(op)>);
        }
        template <auto Op, class R>
            requires std::is_member_function_pointer_v<decltype(Op)>
        static Callback Of(R* receiver) {
            using C = std::conditional_t<IsConstOp(Op), const ClassOf<decltype(Op)>, ClassOf<decltype(Op)>>;
            return Member<C>(receiver, Op, &FixedMemberThunk<C, Op>);
        }

        // A free or static function.
        template <class Ret, class... A>
        static Callback Of(Ret (*fn)(A...)) {
            return Free(fn, &FreeThunk<decltype(fn)>);
        }
        template <auto Fn>
            requires std::is_pointer_v<decltype(Fn)> && std::is_function_v<std::remove_pointer_t<decltype(Fn)>>
        static Callback Of() {
            return Free(Fn, &FixedFreeThunk<Fn>);
        }

        void operator()(channel_detail::Pass<Payload>... payload) const { _thunk(*this, payload...); }

        friend bool operator==(const Callback& a, const Callback& b) {
            return a._receiver == b._receiver && std::memcmp(a._op, b._op, sizeof a._op) == 0;
        }

    private:
        using Thunk = void (*)(const Callback&, channel_detail::Pass<Payload>...);

        template <class M> struct ClassOfT;
        template <class C, class Ret, class... A> struct ClassOfT<Ret (C::*)(A...)> { using type = C; };
        template <class C, class Ret, class... A> struct ClassOfT<Ret (C::*)(A...) const> { using type = C; };
        template <class M> using ClassOf = typename ClassOfT<M>::type;
        template <class C, class Ret, class... A> static constexpr bool IsConstOp(Ret (C::*)(A...)) { return false; }
        template <class C, class Ret, class... A> static constexpr bool IsConstOp(Ret (C::*)(A...) const) { return true; }

        template <class C, class R, class M>
        static Callback Member(R* receiver, M op, Thunk thunk) {
            static_assert(std::is_base_of_v<std::remove_const_t<C>, R>, "the operation is not one of the receiver's");
            static_assert(std::is_invocable_v<M, C*, channel_detail::Pass<Payload>...>,
                          "the operation cannot take this channel's payload");
            static_assert(sizeof(M) <= sizeof(_op));
            Callback c;
            // Through the class that declares the operation, so an unsubscribe via
            // any path to the same object finds the same receiver address.
            c._receiver = const_cast<void*>(static_cast<const void*>(static_cast<C*>(receiver)));
            c._thunk = thunk;
            std::memcpy(c._op, &op, sizeof op);
            return c;
        }

        template <class F>
        static Callback Free(F fn, Thunk thunk) {
            static_assert(std::is_invocable_v<F, channel_detail::Pass<Payload>...>,
                          "the function cannot take this channel's payload");
            Callback c;
            c._thunk = thunk;
            std::memcpy(c._op, &fn, sizeof fn);
            return c;
        }

        template <class C, class M>
        static void MemberThunk(const Callback& c, channel_detail::Pass<Payload>... payload) {
            M op;
            std::memcpy(&op, c._op, sizeof op);
            (static_cast<C*>(c._receiver)->*op)(payload...);
        }

        template <class C, auto Op>
        static void FixedMemberThunk(const Callback& c, channel_detail::Pass<Payload>... payload) {
            (static_cast<C*>(c._receiver)->*Op)(payload...);
        }

        template <class F>
        static void FreeThunk(const Callback& c, channel_detail::Pass<Payload>... payload) {
            F fn;
            std::memcpy(&fn, c._op, sizeof fn);
            fn(payload...);
        }

        template <auto Fn>
        static void FixedFreeThunk(const Callback&, channel_detail::Pass<Payload>... payload) {
            Fn(payload...);
        }

        void* _receiver = nullptr;  // null for a free function
        Thunk _thunk = nullptr;
        alignas(void*) unsigned char _op[2 * sizeof(void*)] = {};  // a member pointer is two words
    };

    constexpr Channel() = default;
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;
    // No send or subscription may be under way on a channel being destroyed.
    ~Channel() {
        delete _slot.load();
        FreeAll(_retired.exchange(nullptr));
    }

    void Subscribe(const Callback& callback) {
        Change([&](const List* old) {
            auto* list = new List;
            if (old) {
                list->items.reserve(old->items.size() + 1);
                list->items = old->items;
            }
            list->items.push_back(callback);
            return list;
        });
    }

    // Removes the last entry equal to the callback; absent, the slot is untouched.
    void Unsubscribe(const Callback& callback) {
        Change([&](const List* old) -> std::optional<List*> {
            if (!old) return std::nullopt;
            for (std::size_t i = old->items.size(); i-- > 0;) {
                if (!(old->items[i] == callback)) continue;
                if (old->items.size() == 1) return nullptr;  // the last entry empties the slot
                auto* list = new List;
                list->items.reserve(old->items.size() - 1);
                list->items.assign(old->items.begin(), old->items.begin() + static_cast<std::ptrdiff_t>(i));
                list->items.insert(list->items.end(), old->items.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                   old->items.end());
                return list;
            }
            return std::nullopt;
        });
    }

    // channel.Subscribe<&Me::Handle>(this), channel.Subscribe(this, &Me::Handle),
    // channel.Subscribe<&FreeHandler>() or channel.Subscribe(&FreeHandler).
    template <auto Op, class R> void Subscribe(R* receiver) { Subscribe(Callback::template Of<Op>(receiver)); }
    template <auto Op, class R> void Unsubscribe(R* receiver) { Unsubscribe(Callback::template Of<Op>(receiver)); }
    template <auto Fn> void Subscribe() { Subscribe(Callback::template Of<Fn>()); }
    template <auto Fn> void Unsubscribe() { Unsubscribe(Callback::template Of<Fn>()); }
    template <class R, class M> void Subscribe(R* receiver, M op) { Subscribe(Callback::Of(receiver, op)); }
    template <class R, class M> void Unsubscribe(R* receiver, M op) { Unsubscribe(Callback::Of(receiver, op)); }
    template <class Ret, class... A> void Subscribe(Ret (*fn)(A...)) { Subscribe(Callback::Of(fn)); }
    template <class Ret, class... A> void Unsubscribe(Ret (*fn)(A...)) { Unsubscribe(Callback::Of(fn)); }

    // Calls every callback of the list in the slot now, in subscription order.
    void Send(channel_detail::Pass<Payload>... payload) const {
        {
            ReadSection section(*this);
            const List* list = _slot.load();
            if (!list) return;
            for (const Callback& c : list->items) c(payload...);
        }
        if (_retired.load()) Reclaim();
    }

    bool Empty() const { return _slot.load() == nullptr; }

    // A copy of the current list, for inspection.
    std::vector<Callback> Callbacks() const {
        ReadSection section(*this);
        const List* list = _slot.load();
        return list ? list->items : std::vector<Callback>{};
    }

    // The identity of the list now in the slot (null when empty): it changes
    // exactly when a subscription change is installed.
    const void* ListIdentity() const { return _slot.load(); }

private:
    struct List {
        std::vector<Callback> items;
        List* nextRetired = nullptr;  // written only once the list is out of the slot
    };

    // Open while a list read from the slot may be in use; lists replaced after it
    // opened are not freed until it closes.
    class ReadSection {
    public:
        explicit ReadSection(const Channel& c) : _c(c) { _c._readers.fetch_add(1); }
        ~ReadSection() { _c._readers.fetch_sub(1); }
        ReadSection(const ReadSection&) = delete;
        ReadSection& operator=(const ReadSection&) = delete;
    private:
        const Channel& _c;
    };

    // Installs edit(current) by compare-and-swap, retrying with the newer list;
    // an edit that returns no list leaves the slot as it is.
    template <class Edit>
    void Change(Edit edit) {
        List* old = nullptr;
        {
            ReadSection section(*this);
            old = _slot.load();
            for (;;) {
                const std::optional<List*> edited = edit(old);
                if (!edited) return;
                List* next = *edited;
                if (_slot.compare_exchange_weak(old, next)) break;
                delete next;  // lost the race: rebuild from the list now in the slot
            }
        }
        if (old) Retire(old);
        Reclaim();
    }

    void Retire(List* list) const {
        list->nextRetired = _retired.load();
        while (!_retired.compare_exchange_weak(list->nextRetired, list)) {
        }
    }

    // Every list on the retired stack left the slot before this exchange; if no
    // read section is open after it, nobody can still be reading them.
    void Reclaim() const {
        List* batch = _retired.exchange(nullptr);
        if (!batch) return;
        if (_readers.load() == 0) {
            FreeAll(batch);
            return;
        }
        List* tail = batch;
        while (tail->nextRetired) tail = tail->nextRetired;
        tail->nextRetired = _retired.load();
        while (!_retired.compare_exchange_weak(tail->nextRetired, batch)) {
        }
    }

    static void FreeAll(List* list) {
        while (list) delete std::exchange(list, list->nextRetired);
    }

    std::atomic<List*> _slot{nullptr};
    mutable std::atomic<std::size_t> _readers{0};
    mutable std::atomic<List*> _retired{nullptr};
};

}  // namespace TorvikGame
