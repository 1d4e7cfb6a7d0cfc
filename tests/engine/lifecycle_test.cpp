// Lifecycle under re-entrancy: hooks that destroy or move objects while the
// frame loop is busy with them, and sequence frames that outlive their objects.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/app/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"

using namespace Platform;

namespace {

// Components that write their hooks into a shared log, and sequences whose frame holds a guard,
// let the tests read what the engine ran and in what order. Each test builds a scene, hands it to
// the engine, steps simulated frames and compares the log or the release counters. Both are
// globals that outlive a test, so SetUp empties them before the next one. Clearing the log in
// mid-test drops the hooks of the build-up and leaves only those of the step being checked.
std::vector<std::string> g_hooks;
int g_guardsReleased = 0;

class Hooks : public Component {
public:
    explicit Hooks(std::string l) : label(std::move(l)) {}
    std::string label;
    SceneObject* destroyObjectOnDestroy = nullptr;
    Component* destroyComponentOnDestroy = nullptr;
    void OnCreate() override { g_hooks.push_back(label + ".create"); }
    void OnEnable() override { g_hooks.push_back(label + ".enable"); }
    void OnDisable() override { g_hooks.push_back(label + ".disable"); }
    void OnStart() override { g_hooks.push_back(label + ".start"); }
    // Logs before it asks for more, so the entry is there whatever the requests lead to. Both
    // requests reach the engine while it is already destroying something.
    void OnDestroy() override {
        g_hooks.push_back(label + ".destroy");
        if (destroyObjectOnDestroy) Engine::Destroy(destroyObjectOnDestroy);
        if (destroyComponentOnDestroy) Engine::Destroy(destroyComponentOnDestroy);
    }
};

// Writes into its component when the sequence's frame goes, as RAII guards do.
struct Guard {
    // Points into the component that runs the sequence, so the guard has to go while that
    // component still exists. Otherwise the increment writes to freed memory.
    int* owned;
    ~Guard() {
        ++*owned;
        ++g_guardsReleased;
    }
};

class Guarded : public Component {
public:
    int released = 0;
    // The guard is a local of the coroutine and lives in its frame. The tests run only a few
    // sixtieths of a second, so the 100 s wait never ends by itself and a release means the engine
    // dropped the frame.
    Sequence Hold() {
        Guard g{&released};
        co_await WaitSeconds(100);
    }
};

struct LifecycleTest : ::testing::Test {
    void SetUp() override {
        Clock::UseSimulated(true);
        Clock::Reset();
        Time::Reset();
        g_hooks.clear();
        g_guardsReleased = 0;
    }
    void TearDown() override { Engine::Shutdown(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::RunFrame(1.0 / 60.0);
    }
    static int Count(const std::string& hook) { return static_cast<int>(std::count(g_hooks.begin(), g_hooks.end(), hook)); }
};

}  // namespace

TEST_F(LifecycleTest, DestroyRequestedFromOnDestroyIsHandledThatFrameAndNeverTwice) {
    auto scene = std::make_unique<Scene>("S");
    SceneObject& parent = scene->CreateRoot("P");
    auto& p = parent.AddComponent<Hooks>("p");
    auto& q = parent.AddComponent<Hooks>("q");
    SceneObject& child = parent.CreateChild("K");
    child.AddComponent<Hooks>("k");
    SceneObject& other = scene->CreateRoot("O");
    other.AddComponent<Hooks>("o");
    p.destroyObjectOnDestroy = &child;   // goes with its parent anyway
    p.destroyComponentOnDestroy = &q;    // likewise
    q.destroyObjectOnDestroy = &other;   // an unrelated object: still this frame
    Scene* raw = scene.get();
    Engine::SetActiveScene(std::move(scene));
    Frames(1);

    g_hooks.clear();
    Engine::Destroy(&parent);
    Frames(1);
    // P went by request, O because q's hook asked for it during the same frame's destruction. Both
    // are gone after one frame, so requests made during the pass are taken up in it.
    EXPECT_EQ(raw->Roots().size(), 0u);
    // Two more frames would let a duplicate request for q or K, left in a queue, run its hook a
    // second time.
    Frames(2);
    for (const char* h : {"p.destroy", "q.destroy", "k.destroy", "o.destroy"}) EXPECT_EQ(Count(h), 1) << h;
}

TEST_F(LifecycleTest, ReparentingAcrossActivityRunsTheHooks) {
    auto scene = std::make_unique<Scene>("S");
    SceneObject& shown = scene->CreateRoot("Shown");
    SceneObject& hidden = scene->CreateRoot("Hidden");
    // Hidden is off before Item exists, so Item is not active in the hierarchy and even its create
    // hook waits until it moves.
    hidden.SetActive(false);
    SceneObject& item = hidden.CreateChild("Item");
    auto& guarded = item.AddComponent<Guarded>();
    item.AddComponent<Hooks>("i");
    Engine::SetActiveScene(std::move(scene));
    Frames(1);
    EXPECT_TRUE(g_hooks.empty());

    item.SetParent(&shown);
    Frames(1);
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"i.create", "i.enable", "i.start"}));
    ASSERT_TRUE(guarded.StartSequence(guarded.Hold()));

    g_hooks.clear();
    item.SetParent(&hidden);
    // No frame runs between the move and these checks, so SetParent itself runs the disable hook
    // and stops the sequence.
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"i.disable"}));
    EXPECT_EQ(Engine::RunningSequenceCount(), 0u);

    // An object outside any scene cannot become a root: it stays where it is.
    SceneObject loose("Loose");
    SceneObject& kid = loose.CreateChild("Kid");
    kid.SetParent(nullptr);
    EXPECT_EQ(kid.Parent(), &loose);
}

TEST_F(LifecycleTest, AnEndedSequenceLetsGoOfItsFrameBeforeItsObjectGoes) {
    auto scene = std::make_unique<Scene>("S");
    SceneObject& a = scene->CreateRoot("A");
    SceneObject& b = scene->CreateRoot("B");
    auto& ga = a.AddComponent<Guarded>();
    auto& gb = b.AddComponent<Guarded>();
    Engine::SetActiveScene(std::move(scene));
    Frames(1);
    ASSERT_TRUE(ga.StartSequence(ga.Hold()));
    ASSERT_TRUE(gb.StartSequence(gb.Hold()));

    b.SetActive(false);
    // Switching the object off frees the frame at once. The component is still there, so its own
    // count can be read.
    EXPECT_EQ(gb.released, 1);
    Engine::Destroy(&a);
    Frames(1);
    // The component of a is gone by now, so the global counter is read instead: one release from b
    // and one from a.
    EXPECT_EQ(g_guardsReleased, 2);  // a's frame went with a, not a frame later
}
