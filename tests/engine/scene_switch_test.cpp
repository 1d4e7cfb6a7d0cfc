// Replacing the running scene while the frame loop still holds parts of the old one:
// objects queued for destruction, destroy hooks that queue more, and a hook that
// switches scenes while it runs. Run under AddressSanitizer, a fault is a use after free.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/app/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"

using namespace Platform;

namespace {

int g_destroys = 0;

class Doomer : public Component {
public:
    SceneObject* destroyOnDestroy = nullptr;
    Component* destroyComponentOnDestroy = nullptr;
    void OnDestroy() override {
        ++g_destroys;
        if (destroyOnDestroy) Engine::Destroy(destroyOnDestroy);
        if (destroyComponentOnDestroy) Engine::Destroy(destroyComponentOnDestroy);
    }
};

// Calls its action from OnUpdate, then keeps using its own fields.
class Switcher : public Component {
public:
    std::function<void()> action;
    int updates = 0;
    int after = 0;
    void OnUpdate() override {
        ++updates;
        if (action) {
            auto a = std::move(action);
            action = nullptr;
            a();
            after = updates;  // the component must still exist here
        }
    }
};

class Counter : public Component {
public:
    int updates = 0;
    bool started = false;
    void OnStart() override { started = true; }
    void OnUpdate() override { ++updates; }
};

struct SceneSwitchTest : ::testing::Test {
    void SetUp() override {
        Clock::UseSimulated(true);
        Clock::Reset();
        Time::Reset();
        g_destroys = 0;
    }
    void TearDown() override { Engine::Shutdown(); }
    static Scene& Activate(const std::string& name) {
        auto s = std::make_unique<Scene>(name);
        Scene& ref = *s;
        Engine::SetActiveScene(std::move(s));
        return ref;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::RunFrame(1.0 / 60.0);
    }
};

TEST_F(SceneSwitchTest, ObjectsQueuedForDestructionDoNotOutliveTheirScene) {
    // Each case queues something in the old scene, then replaces it between frames.
    struct Case {
        const char* name;
        std::function<void(Scene&)> queue;
    };
    const Case cases[] = {
        {"object", [](Scene& s) { Engine::Destroy(&s.CreateRoot("A")); }},
        {"child", [](Scene& s) { Engine::Destroy(&s.CreateRoot("A").CreateChild("B")); }},
        {"component", [](Scene& s) { Engine::Destroy(&s.CreateRoot("A").AddComponent<Counter>()); }},
        {"asked by a destroy hook as the scene ends",
         [](Scene& s) {
             auto& victim = s.CreateRoot("Victim");
             auto& d = s.CreateRoot("D").AddComponent<Doomer>();
             d.destroyOnDestroy = &victim;
             d.destroyComponentOnDestroy = &victim.AddComponent<Counter>();
         }},
        {"a doomed object whose hook queues another",
         [](Scene& s) {
             auto& other = s.CreateRoot("Other");
             auto& o = s.CreateRoot("D");
             o.AddComponent<Doomer>().destroyOnDestroy = &other;
             Engine::Destroy(&o);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene& old = Activate("Old");
        Frames(1);
        c.queue(old);
        Scene& next = Activate("Next");
        auto& counter = next.CreateRoot("Counter").AddComponent<Counter>();
        Frames(2);
        EXPECT_EQ(Engine::ActiveScene(), &next);
        EXPECT_TRUE(counter.started);
        EXPECT_EQ(counter.updates, 2);
        EXPECT_EQ(next.Find("Counter"), &counter.gameObject());
    }
}

TEST_F(SceneSwitchTest, EachComponentOfTheEndedSceneIsDestroyedOnce) {
    Scene& old = Activate("Old");
    auto& a = old.CreateRoot("A");
    auto& b = old.CreateRoot("B");
    a.AddComponent<Doomer>().destroyOnDestroy = &b;
    b.AddComponent<Doomer>().destroyOnDestroy = &a;
    Frames(1);
    Engine::Destroy(&a);
    Activate("Next");
    Frames(2);
    EXPECT_EQ(g_destroys, 2);
}

TEST_F(SceneSwitchTest, AHookThatSwitchesScenesReturnsIntoItsOwnComponent) {
    // Plain, and with an object of the old scene queued for destruction first.
    for (int variant = 0; variant < 2; ++variant) {
        SCOPED_TRACE(variant);
        Scene& old = Activate("Old");
        auto& sw = old.CreateRoot("S").AddComponent<Switcher>();
        old.CreateRoot("Later").AddComponent<Counter>();  // later in the same hook list
        Frames(1);
        Counter* fresh = nullptr;
        sw.action = [&] {
            if (variant == 1) Engine::Destroy(&old.CreateRoot("Queued"));
            auto s = std::make_unique<Scene>("Next");
            fresh = &s->CreateRoot("Fresh").AddComponent<Counter>();
            Engine::SetActiveScene(std::move(s));
        };
        Frames(1);  // the old scene is freed when this frame is over
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(Engine::ActiveScene()->Name(), "Next");
        Frames(2);
        EXPECT_TRUE(fresh->started);
        EXPECT_EQ(fresh->updates, 2);
    }
}

TEST_F(SceneSwitchTest, ASequenceThatSwitchesScenesIsFreedOnlyAfterItSuspends) {
    class Loader : public Component {
    public:
        bool* reached = nullptr;
        Sequence Run() {
            co_await WaitSeconds(0.01f);
            Engine::SetActiveScene(std::make_unique<Scene>("Next"));
            *reached = true;  // the frame is still running here
            co_await WaitSeconds(1);
            *reached = false;  // never: the sequence was stopped with its scene
        }
        void OnStart() override { StartSequence(Run()); }
    };
    bool reached = false;
    Scene& old = Activate("Old");
    old.CreateRoot("L").AddComponent<Loader>().reached = &reached;
    Frames(3);
    EXPECT_TRUE(reached);
    EXPECT_EQ(Engine::ActiveScene()->Name(), "Next");
    Frames(90);
    EXPECT_TRUE(reached);
    EXPECT_EQ(Engine::RunningSequenceCount(), 0u);
}

}  // namespace
