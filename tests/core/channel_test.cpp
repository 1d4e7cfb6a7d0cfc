// The channel mechanism's edge cases, one scripted case per row.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/channel.h"

namespace TorvikGame {
namespace {

using IntChannel = Channel<int>;
using Log = std::vector<std::string>;

// Logs each call as name plus value, so one shared log shows who was called, with what and in
// which order: a receiving 1 gives "a1".
struct Receiver {
    std::string name;
    Log* log = nullptr;
    std::function<void(Receiver&)> onCall;  // runs inside the send, after logging

    void Handle(int v) {
        log->push_back(name + std::to_string(v));
        if (onCall) onCall(*this);
    }
    void Other(int v) { log->push_back(name + "-other" + std::to_string(v)); }
    void Peek(int v) const { log->push_back(name + "-peek" + std::to_string(v)); }
};

// Adds nothing of its own; it lets a script mix Derived and Receiver spellings of the same
// inherited operation.
struct Derived : Receiver {};

// A free function has no receiver to carry a log pointer, so it writes through this global. A
// script must point it at its own World's log before the first send that reaches FreeHandler.
Log* g_freeLog = nullptr;
void FreeHandler(int v) { g_freeLog->push_back("free" + std::to_string(v)); }

// Fresh state for one case. The receivers hold the address of this log, so a copied World would
// still write into the original's; scripts therefore take it by reference.
struct World {
    IntChannel ch;
    Log log;
    Receiver a{"a", &log}, b{"b", &log}, c{"c", &log};
    // The inner braces initialise the Receiver base of the aggregate.
    Derived d{{"d", &log}};
    void Note(const char* what) { log.push_back(what); }
};

// The expected list is compared with the whole log, so an extra call, a missing call and a wrong
// order each fail the case.
struct Case {
    const char* name;
    std::function<void(World&)> script;
    Log expected;
};

const Case kCases[] = {
    {"send with no subscriber does nothing",
     [](World& w) {
         w.ch.Send(1);
         if (w.ch.Empty()) w.Note("empty");
     },
     {"empty"}},
    {"same callback twice runs twice, one unsubscribe removes the later",
     [](World& w) {
         w.ch.Subscribe(&w.a, &Receiver::Handle);
         w.ch.Subscribe(&w.b, &Receiver::Handle);
         w.ch.Subscribe(&w.a, &Receiver::Handle);
         w.ch.Send(1);
         // The list is a, b, a. Removing the later a leaves a, b, which is why the second send
         // logs "a2", "b2" and not "b2", "a2".
         w.ch.Unsubscribe(&w.a, &Receiver::Handle);
         w.ch.Send(2);
     },
     {"a1", "b1", "a1", "a2", "b2"}},
    {"callbacks run in subscription order",
     [](World& w) {
         // Subscribed in an order that differs from both the names and the declaration order in
         // World, so neither can pass for subscription order.
         w.ch.Subscribe<&Receiver::Handle>(&w.c);
         w.ch.Subscribe<&Receiver::Handle>(&w.a);
         w.ch.Subscribe<&Receiver::Handle>(&w.b);
         w.ch.Send(1);
     },
     {"c1", "a1", "b1"}},
    {"self-unsubscribe during a send: still called by it, not by the next",
     [](World& w) {
         // The callback removes itself while send 1 is still going through the list; b must still
         // be reached in that send.
         w.a.onCall = [&w](Receiver& me) { w.ch.Unsubscribe(&me, &Receiver::Handle); };
         w.ch.Subscribe(&w.a, &Receiver::Handle);
         w.ch.Subscribe(&w.b, &Receiver::Handle);
         w.ch.Send(1);
         w.ch.Send(2);
     },
     {"a1", "b1", "b2"}},
    {"subscribe during a send takes effect from the next send",
     [](World& w) {
         w.a.onCall = [&w](Receiver& me) {
             w.ch.Subscribe(&w.b, &Receiver::Handle);
             // a is called again by the second send; clearing the hook keeps b subscribed just
             // once.
             me.onCall = nullptr;
         };
         w.ch.Subscribe(&w.a, &Receiver::Handle);
         w.ch.Send(1);
         w.ch.Send(2);
     },
     {"a1", "a2", "b2"}},
    {"unsubscribing an absent callback leaves the slot as it was",
     [](World& w) {
         w.ch.Unsubscribe(&w.a, &Receiver::Handle);
         if (w.ch.Empty()) w.Note("still empty");
         w.ch.Subscribe(&w.a, &Receiver::Handle);
         // Comparing the identity is stricter than comparing behaviour: a failed removal must not
         // even swap the list for an equal copy.
         const void* before = w.ch.ListIdentity();
         w.ch.Unsubscribe(&w.b, &Receiver::Handle);   // other receiver
         w.ch.Unsubscribe(&w.a, &Receiver::Other);    // other operation
         if (w.ch.ListIdentity() == before) w.Note("same list");
         w.ch.Send(1);
     },
     {"still empty", "same list", "a1"}},
    {"removing the last entry empties the slot",
     [](World& w) {
         w.ch.Subscribe(&w.a, &Receiver::Handle);
         w.ch.Subscribe(&w.a, &Receiver::Handle);
         w.ch.Unsubscribe(&w.a, &Receiver::Handle);
         if (!w.ch.Empty()) w.Note("one left");
         w.ch.Unsubscribe(&w.a, &Receiver::Handle);
         if (w.ch.Empty() && w.ch.ListIdentity() == nullptr) w.Note("empty");
         w.ch.Send(1);
     },
     {"one left", "empty"}},
    {"a callback built anew equals the one subscribed",
     [](World& w) {
         using CB = IntChannel::Callback;
         auto note = [&w](bool equal) { w.Note(equal ? "eq" : "ne"); };
         note(CB::Of(&w.a, &Receiver::Handle) == CB::Of(&w.a, &Receiver::Handle));
         note(CB::Of<&Receiver::Handle>(&w.a) == CB::Of(&w.a, &Receiver::Handle));  // either spelling
         // Equality needs both parts to match: this pair differs in the receiver, the next in the
         // operation.
         note(CB::Of(&w.a, &Receiver::Handle) == CB::Of(&w.b, &Receiver::Handle));
         note(CB::Of(&w.a, &Receiver::Handle) == CB::Of(&w.a, &Receiver::Other));
         note(CB::Of(&FreeHandler) == CB::Of<&FreeHandler>());
         note(CB::Of(&w.a, &Receiver::Peek) == CB::Of<&Receiver::Peek>(&w.a));
         // Subscribed with one spelling, removed with the other.
         w.ch.Subscribe<&Receiver::Handle>(&w.a);
         w.ch.Unsubscribe(&w.a, &Receiver::Handle);
         if (w.ch.Empty()) w.Note("empty");
     },
     {"eq", "eq", "ne", "ne", "eq", "eq", "empty"}},
    {"free functions, const operations and base-class operations subscribe and unsubscribe",
     [](World& w) {
         g_freeLog = &w.log;
         w.ch.Subscribe(&FreeHandler);
         // The same function again in the other spelling; it counts as a second entry, hence
         // "free1" twice.
         w.ch.Subscribe<&FreeHandler>();
         w.ch.Subscribe(&w.a, &Receiver::Peek);
         w.ch.Subscribe<&Derived::Handle>(&w.d);
         w.ch.Send(1);
         w.ch.Unsubscribe<&FreeHandler>();
         w.ch.Unsubscribe(&FreeHandler);
         w.ch.Unsubscribe<&Receiver::Peek>(&w.a);
         // Subscribed through a Derived pointer and removed through its base; both must count as
         // the same callback, or the channel would not end empty.
         w.ch.Unsubscribe(static_cast<Receiver*>(&w.d), &Receiver::Handle);
         if (w.ch.Empty()) w.Note("empty");
     },
     {"free1", "free1", "a-peek1", "d1", "empty"}},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ChannelCase : public testing::TestWithParam<Case> {};

TEST_P(ChannelCase, Behaves) {
    World w;
    GetParam().script(w);
    EXPECT_EQ(w.log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Channel, ChannelCase, testing::ValuesIn(kCases), [](const auto& info) {
    // googletest accepts only letters, digits and underscores in these names, so spaces, commas
    // and hyphens become underscores. Case names must stay distinct after that.
    std::string n = info.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// A component keeps its channels as members too; each instance has its own list.
TEST(Channel, PerObjectChannelsAreSeparate) {
    struct Owner {
        Channel<> OnDone;
    };
    struct Counter {
        int calls = 0;
        void Count() { ++calls; }
    };
    Owner first, second;
    Counter counter;
    first.OnDone.Subscribe(&counter, &Counter::Count);
    // The subscriber sits on first alone, so this send must leave the count at 0 and the next one
    // raises it to 1.
    second.OnDone.Send();
    first.OnDone.Send();
    EXPECT_EQ(counter.calls, 1);
    EXPECT_TRUE(second.OnDone.Empty());
}

}  // namespace
}  // namespace TorvikGame
