/*
 * Exercises the subscriber list behind the ad reports: calls run in subscription order, a member
 * callback is found again by its receiver and method, and a plain function by the token that
 * Subscribe returned. The listeners of a test write into one shared vector, which shows the order
 * across receivers as well as the calls themselves.
 */
#include "platform/ads/report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using Platform::Ads::Report;

struct Listener {
    std::vector<std::string>* calls;
    std::string name;
    Report<int>* report = nullptr;
    Listener* other = nullptr;  // unsubscribed by OnDropOther

    void OnValue(int v) { calls->push_back(name + ":" + std::to_string(v)); }
    void OnOther(int v) { calls->push_back(name + "-other:" + std::to_string(v)); }
    // Changes the list while Invoke is walking it: removes the other listener's callback and adds
    // one of its own. Needs report and other to be set.
    void OnDropOther(int v) {
        calls->push_back(name + ":" + std::to_string(v));
        report->Unsubscribe(other, &Listener::OnValue);
        report->Subscribe(this, &Listener::OnOther);
    }
};

TEST(AdReport, MemberCallbackBuiltAnewUnsubscribesTheOldOne) {
    std::vector<std::string> calls;
    Report<int> report;
    Listener a{&calls, "a"}, b{&calls, "b"};
    report.Subscribe(&a, &Listener::OnValue);
    report.Subscribe(&a, &Listener::OnOther);
    report.Subscribe(&b, &Listener::OnValue);
    report.Subscribe(&a, &Listener::OnValue);  // twice: called twice
    report.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "a-other:1", "b:1", "a:1"}));

    // Same receiver other method, and other receiver same method, stay.
    report.Unsubscribe(&a, &Listener::OnValue);
    report.Unsubscribe(&a, &Listener::OnValue);
    report.Unsubscribe(&a, &Listener::OnValue);  // no longer there: nothing happens
    calls.clear();
    report.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a-other:2", "b:2"}));
    EXPECT_EQ(report.Count(), 2u);
}

TEST(AdReport, InvokeRunsOnASnapshotOfTheList) {
    std::vector<std::string> calls;
    Report<int> report;
    Listener a{&calls, "a", &report}, b{&calls, "b"};
    a.other = &b;
    report.Subscribe(&a, &Listener::OnDropOther);
    report.Subscribe(&b, &Listener::OnValue);
    report.Invoke(1);  // b was dropped and a-other added during the call: b still runs, a-other not yet
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "b:1"}));
    calls.clear();
    // Without this, the second Invoke would run OnDropOther again and subscribe OnOther a second
    // time.
    report.Unsubscribe(&a, &Listener::OnDropOther);
    report.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a-other:2"}));
}

TEST(AdReport, PlainFunctionsUnsubscribeByToken) {
    Report<> report;
    int first = 0, second = 0;
    const auto t1 = report.Subscribe([&] { ++first; });
    const auto t2 = report.Subscribe([&] { ++second; });
    EXPECT_EQ(report.Subscribe(Report<>::Function{}), 0u);  // empty function: not subscribed
    report.Invoke();
    report.Unsubscribe(t1);
    report.Invoke();
    // The first function ran only in the Invoke before its token was given back; the second ran in
    // both.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    report.Unsubscribe(t2);
    EXPECT_EQ(report.Count(), 0u);
}

}  // namespace
