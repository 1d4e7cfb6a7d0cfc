// The frame's contract: per-frame hooks only on started components that have
// them, the physics step as the frame time inside OnPhysicsStep, hook lists
// that follow enabling and activation, and the cached active flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"

using namespace Platform;

namespace {

std::vector<std::string> g_calls;

class Stepper : public Component {
public:
    std::string name;
    std::vector<float> deltas;
    Component* disableOnUpdate = nullptr;
    SceneObject* activateOnUpdate = nullptr;
    void OnStart() override { g_calls.push_back(name + ".start"); }
    void OnPhysicsStep(float step) override {
        g_calls.push_back(name + ".step");
        EXPECT_EQ(step, Time::deltaTime());
        deltas.push_back(step);
    }
    void OnUpdate() override {
        g_calls.push_back(name + ".update");
        if (disableOnUpdate) disableOnUpdate->SetEnabled(false);
        if (activateOnUpdate) activateOnUpdate->SetActive(true);
    }
};

class Idle : public Component {};

struct FrameContract : ::testing::Test {
    Scene* scene = nullptr;
    void SetUp() override {
        Clock::UseSimulated(true);
        Clock::Reset();
        Time::Reset();
        Time::setFixedDeltaTime(0.02f);
        g_calls.clear();
        auto s = std::make_unique<Scene>("Frame");
        scene = s.get();
        Engine::SetActiveScene(std::move(s));
    }
    void TearDown() override { Engine::Shutdown(); }
};

TEST_F(FrameContract, PhysicsStepsStartNewComponentsFirstWithTheStepAsFrameTime) {
    auto& o = scene->CreateRoot("A");
    auto& a = o.AddComponent<Stepper>();
    a.name = "a";
    // A frame of 0.05 s holds two 0.02 s steps; a new component starts before its first step.
    Engine::RunFrame(0.05);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.start", "a.step", "a.step", "a.update"}));
    EXPECT_EQ(Time::stepCount(), 2);
    EXPECT_NEAR(Time::fixedTimeRemainder(), 0.01f, 1e-5f);
    g_calls.clear();
    Engine::RunFrame(0.05);  // 0.06 s banked: three steps
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.step", "a.step", "a.step", "a.update"}));
    EXPECT_EQ(Time::stepCount(), 5);
    for (float d : a.deltas) EXPECT_FLOAT_EQ(d, 0.02f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);  // outside the step, the frame's time again
    EXPECT_NEAR(Time::fixedTimeRemainder(), 0.0f, 1e-5f);
}

TEST_F(FrameContract, ASlowFrameRunsAtMostTheStepCap) {
    auto& a = scene->CreateRoot("A").AddComponent<Stepper>();
    Engine::RunFrame(0.001);
    a.deltas.clear();
    Time::setMaxStepsPerFrame(3);
    Engine::RunFrame(1.0);
    EXPECT_EQ(a.deltas.size(), 3u);
    Time::setMaxStepsPerFrame(8);
}

TEST_F(FrameContract, IdleAndInactiveComponentsLeaveTheHookLists) {
    auto& group = scene->CreateRoot("Group");
    for (int i = 0; i < 50; ++i) group.CreateChild("Idle" + std::to_string(i)).AddComponent<Idle>();
    auto& s = scene->CreateRoot("S").AddComponent<Stepper>();
    Engine::RunFrame(0.02);
    Engine::RunFrame(0.02);
    // After one call each, the idle ones are gone from update and step; the stepper stays.
    auto counts = Engine::CountHooks();
    EXPECT_EQ(counts.update, 1u);
    EXPECT_EQ(counts.physicsStep, 1u);
    EXPECT_EQ(counts.start, 0u);
    s.gameObject().SetActive(false);
    counts = Engine::CountHooks();
    EXPECT_EQ(counts.update, 0u);
    EXPECT_EQ(counts.physicsStep, 0u);
    // Idle components do not come back when their object does.
    group.SetActive(false);
    group.SetActive(true);
    Engine::RunFrame(0.02);
    EXPECT_EQ(Engine::CountHooks().update, 0u);
    s.gameObject().SetActive(true);
    EXPECT_EQ(Engine::CountHooks().update, 1u);
}

TEST_F(FrameContract, HooksThatChangeTheTreeWhileAListIsWalked) {
    auto& a = scene->CreateRoot("A").AddComponent<Stepper>();
    a.name = "a";
    auto& b = scene->CreateRoot("B").AddComponent<Stepper>();
    b.name = "b";
    auto& later = scene->CreateRoot("C");
    later.SetActive(false);
    auto& c = later.AddComponent<Stepper>();
    c.name = "c";
    Time::setFixedDeltaTime(10.0f);  // no physics steps in these frames
    Engine::RunFrame(0.01);
    g_calls.clear();
    a.disableOnUpdate = &b;        // b goes before its turn
    a.activateOnUpdate = &later;   // c joins: it starts in this frame's start pass next frame
    Engine::RunFrame(0.01);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.update"}));
    g_calls.clear();
    a.disableOnUpdate = nullptr;
    a.activateOnUpdate = nullptr;
    Engine::RunFrame(0.01);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.start", "a.update", "c.update"}));
}

TEST_F(FrameContract, ActiveInHierarchyFollowsFlagsAndParents) {
    auto& root = scene->CreateRoot("Root");
    auto& mid = root.CreateChild("Mid");
    auto& leaf = mid.CreateChild("Leaf");
    auto& other = scene->CreateRoot("Other");
    struct Step { const char* what; bool leafActive; };
    const Step steps[] = {{"start", true}, {"mid off", false}, {"root off", false}, {"mid on", false},
                          {"root on", true}, {"leaf under other off", false}, {"leaf back", true}};
    for (const auto& st : steps) {
        const std::string w = st.what;
        if (w == "mid off") mid.SetActive(false);
        else if (w == "root off") root.SetActive(false);
        else if (w == "mid on") mid.SetActive(true);
        else if (w == "root on") root.SetActive(true);
        else if (w == "leaf under other off") {
            other.SetActive(false);
            leaf.SetParent(&other);
        } else if (w == "leaf back") leaf.SetParent(&mid);
        EXPECT_EQ(leaf.activeInHierarchy(), st.leafActive) << w;
    }
}

}  // namespace
