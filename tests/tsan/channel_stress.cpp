// Several threads subscribe and unsubscribe their own receivers while the main
// thread sends. Afterwards every receiver must be in the list exactly as often as
// its thread left it: no entry lost, none doubled. Built with ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <random>
#include <thread>
#include <vector>

#include "core/channel.h"

namespace TorvikGame {
namespace {

struct Receiver {
    int calls = 0;  // only the sending thread touches it
    void Handle(int) { ++calls; }
};

TEST(ChannelStress, ConcurrentChangesLoseAndDoubleNothing) {
    constexpr int kThreads = 4;
    constexpr int kReceiversPerThread = 8;
    constexpr int kOpsPerThread = 4000;

    Channel<int> channel;
    Receiver sentinel;  // subscribed throughout: every send must reach it once
    channel.Subscribe(&sentinel, &Receiver::Handle);

    std::vector<std::vector<Receiver>> receivers(kThreads, std::vector<Receiver>(kReceiversPerThread));
    std::vector<std::vector<int>> expected(kThreads, std::vector<int>(kReceiversPerThread, 0));
    std::atomic<int> running{kThreads};

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            std::mt19937 rng(static_cast<unsigned>(t) * 7919u + 1u);
            std::uniform_int_distribution<int> pick(0, kReceiversPerThread - 1);
            for (int op = 0; op < kOpsPerThread; ++op) {
                const int i = pick(rng);
                Receiver* r = &receivers[t][static_cast<std::size_t>(i)];
                int& count = expected[t][static_cast<std::size_t>(i)];
                if (rng() % 2 == 0 && count < 3) {
                    // Either spelling of the same callback: they must be equal.
                    if (op % 2 == 0)
                        channel.Subscribe<&Receiver::Handle>(r);
                    else
                        channel.Subscribe(r, &Receiver::Handle);
                    ++count;
                } else {
                    channel.Unsubscribe(r, &Receiver::Handle);  // absent is allowed and a no-op
                    if (count > 0) --count;
                }
            }
            running.fetch_sub(1);
        });
    }

    int sends = 0;
    while (running.load() > 0) {
        channel.Send(sends);
        ++sends;
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(sentinel.calls, sends);

    for (auto& row : receivers)
        for (Receiver& r : row) r.calls = 0;
    channel.Send(0);

    std::size_t total = 1;  // the sentinel
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kReceiversPerThread; ++i) {
            EXPECT_EQ(receivers[t][static_cast<std::size_t>(i)].calls, expected[t][static_cast<std::size_t>(i)])
                << "thread " << t << " receiver " << i;
            total += static_cast<std::size_t>(expected[t][static_cast<std::size_t>(i)]);
        }
    }
    EXPECT_EQ(channel.Callbacks().size(), total);
}

}  // namespace
}  // namespace TorvikGame
