#pragma once
// A report of the ad network: a list of callbacks run on the main thread.
// A member callback is identified by (receiver, member function), so a callback
// built anew in an unsubscribe removes the one subscribed before. Invoke runs
// on a snapshot of the list, so handlers may subscribe and unsubscribe freely;
// such changes take effect from the next Invoke. Main thread only: no locking.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Platform::Ads {

template <typename... Args>
class Report {
public:
    using Function = std::function<void(Args...)>;
    // Names a plain-function subscription; 0 is never handed out.
    using Token = std::uint64_t;

    Report() = default;
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // Subscribing the same (receiver, method) twice calls it twice, as for the
    // game's event channels; each unsubscribe removes the latest one.
    template <typename Receiver>
    void Subscribe(Receiver* receiver, void (Receiver::*method)(Args...)) {
        if (!receiver || !method) return;
        auto key = std::make_shared<const MemberKey<Receiver>>(receiver, method);
        Add(Entry{key, 0, [receiver, method](Args... args) { (receiver->*method)(args...); }});
    }

    template <typename Receiver>
    void Unsubscribe(Receiver* receiver, void (Receiver::*method)(Args...)) {
        const MemberKey<Receiver> key(receiver, method);
        RemoveLast([&](const Entry& e) { return e.key && e.key->Equals(key); });
    }

    // Plain functions (tests, tools): unsubscribe by the returned token.
    Token Subscribe(Function function) {
        if (!function) return 0;
        const Token token = _nextToken++;
        Add(Entry{nullptr, token, std::move(function)});
        return token;
    }

    void Unsubscribe(Token token) {
        if (token == 0) return;
        RemoveLast([&](const Entry& e) { return e.token == token; });
    }

    void Invoke(Args... args) const {
        const std::shared_ptr<const List> snapshot = _entries;
        for (const Entry& e : *snapshot) e.call(args...);
    }

    std::size_t Count() const { return _entries->size(); }
    void Clear() { _entries = std::make_shared<const List>(); }

private:
    struct Key {
        virtual ~Key() = default;
        virtual bool Equals(const Key& other) const = 0;
    };

    template <typename Receiver>
    struct MemberKey final : Key {
        MemberKey(Receiver* r, void (Receiver::*m)(Args...)) : receiver(r), method(m) {}
        bool Equals(const Key& other) const override {
            const auto* o = dynamic_cast<const MemberKey*>(&other);
            return o && o->receiver == receiver && o->method == method;
        }
        Receiver* receiver;
        void (Receiver::*method)(Args...);
    };

    struct Entry {
        std::shared_ptr<const Key> key;  // null for plain functions
        Token token = 0;
        Function call;
    };
    using List = std::vector<Entry>;

    void Add(Entry entry) {
        auto next = std::make_shared<List>(*_entries);
        next->push_back(std::move(entry));
        _entries = std::move(next);
    }

    template <typename Match>
    void RemoveLast(Match match) {
        for (auto i = _entries->size(); i-- > 0;) {
            if (!match((*_entries)[i])) continue;
            auto next = std::make_shared<List>(*_entries);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            _entries = std::move(next);
            return;
        }
    }

    std::shared_ptr<const List> _entries = std::make_shared<const List>();
    Token _nextToken = 1;
};

}  // namespace Platform::Ads
