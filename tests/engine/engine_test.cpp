// The frame loop, lifecycle hooks, timed sequences and scene data, driven frame by frame.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/anim/animator.h"
#include "platform/app/clock.h"
#include "platform/app/log.h"
#include "platform/data/event.h"
#include "platform/data/registry.h"
#include "platform/data/scene_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"

using namespace Platform;

namespace {

// The hooks and operations of all Probes in the order they ran. It is global so that it outlives
// the components and can still take their destroy entries; SetUp empties it.
std::vector<std::string> g_calls;

// Writes each lifecycle hook and operation to g_calls as its label and the event, so that a test
// can compare the whole order with a list.
class Probe : public Component {
public:
    // Scene data must fill this in before OnCreate runs, or the first entry of a loaded probe
    // would read "p.create".
    std::string label = "p";
    int number = 0;
    // Scene data gives the path of an object, and the loader turns it into the Probe on that
    // object.
    Probe* other = nullptr;
    void OnCreate() override { g_calls.push_back(label + ".create"); }
    void OnEnable() override { g_calls.push_back(label + ".enable"); }
    void OnDisable() override { g_calls.push_back(label + ".disable"); }
    void OnStart() override { g_calls.push_back(label + ".start"); }
    void OnUpdate() override {
        if (logUpdates) g_calls.push_back(label + ".update");
    }
    void OnDestroy() override { g_calls.push_back(label + ".destroy"); }
    void Ping() { g_calls.push_back(label + ".ping"); }
    void Add(int n) { number += n; }
    void Say(std::string text) { g_calls.push_back(label + ".say " + text); }
    // Off by default, so that the exact lists the tests compare hold no entry for every frame.
    bool logUpdates = false;
};

// Goes through each kind of wait in turn and leaves a word in the trace on both sides of it, so
// that a test can tell in which frame each wait ended.
class Sequencer : public Component {
public:
    std::vector<std::string> trace;
    Sequence Inner() {
        trace.push_back("inner-begin");
        co_await WaitFrame();
        trace.push_back("inner-end");
    }
    Sequence Run() {
        trace.push_back("begin");
        co_await WaitSeconds(1.0);
        trace.push_back("after-1s");
        // Runs the inner sequence to its end before going on; its first part runs in the same
        // frame as "after-1s".
        co_await Inner();
        trace.push_back("after-inner");
        // Counts real time, so it runs out even when the time scale is 0.
        co_await WaitRealtime(0.5);
        trace.push_back("after-real");
    }
};

// The tests of one program share the registry, so the static flag lets the types be registered
// only the first time.
void RegisterTestTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    // These texts are the names the scene data below uses for the type, its fields and its
    // operations; a change here must be made there too.
    Register<Probe>("Test.Probe")
        .Field("label", &Probe::label)
        .Field("number", &Probe::number)
        .Field("other", &Probe::other)
        .Operation("Ping", &Probe::Ping)
        .Operation("Add", &Probe::Add)
        .Operation("Say", &Probe::Say);
    RegisterAnimComponents();
}

// Gives each test a reset simulated clock, an empty call log and a silent message log, and shuts
// the engine down afterwards.
struct EngineTest : ::testing::Test {
    void SetUp() override {
        RegisterTestTypes();
        Clock::UseSimulated(true);
        Clock::Reset();
        Time::Reset();
        g_calls.clear();
        Log::SetEcho(false);
        Log::Clear();
    }
    void TearDown() override { Engine::Shutdown(); }
    static void Frames(int n) {
        // A fixed step makes 60 frames one real second, so the tests can turn waits into exact
        // frame counts.
        for (int i = 0; i < n; ++i) Engine::RunFrame(1.0 / 60.0);
    }
    // Builds a scene from JSON text and makes it the running one; null (and a failure) when it does not build.
    static Scene* Run(const char* json) {
        auto r = SceneBuilder::BuildFromText(json, "T", "t.json");
        // An ASSERT works only in a function that returns void, so this records the failure, and
        // the callers check for null.
        EXPECT_TRUE(r.scene) << r.error;
        if (!r.scene) return nullptr;
        // Taken before the move, which hands the scene to the engine; the pointer is good only
        // until that scene is replaced or shut down.
        Scene* scene = r.scene.get();
        Engine::SetActiveScene(std::move(r.scene));
        return scene;
    }
};

}  // namespace

TEST_F(EngineTest, AllCreationHooksRunBeforeAnyStartAndInactiveObjectsWait) {
    Scene* scene = Run(R"({"objects":[
        {"name":"A","components":[{"type":"Test.Probe","fields":{"label":"a"}}]},
        {"name":"B","active":false,"components":[{"type":"Test.Probe","fields":{"label":"b"}}]},
        {"name":"C","components":[{"type":"Test.Probe","fields":{"label":"c","other":"A"}}]}]})");
    ASSERT_NE(scene, nullptr);
    Frames(1);
    // Create and enable run as a pair for each object, and the starts follow in a second pass. B
    // is inactive and gets no hook at all.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.create", "a.enable", "c.create", "c.enable", "a.start", "c.start"}));
    EXPECT_EQ(scene->Find("C")->GetComponent<Probe>()->other, scene->Find("A")->GetComponent<Probe>());

    g_calls.clear();
    // The first activation brings the whole set of hooks that B missed while the scene was
    // starting.
    scene->Find("B")->SetActive(true);
    Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.create", "b.enable", "b.start"}));

    g_calls.clear();
    Engine::SetActiveScene(nullptr);
    // Every disable comes before the first destroy, so no object is destroyed while another is
    // still enabled. B is back in its place between A and C, though it was activated last.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.disable", "b.disable", "c.disable", "a.destroy", "b.destroy",
                                                 "c.destroy"}));
}

TEST_F(EngineTest, SequencesWaitInGameAndRealTimeAndEndWithTheirObject) {
    auto scene = std::make_unique<Scene>("S");
    SceneObject& o = scene->CreateRoot("O");
    auto& seq = o.AddComponent<Sequencer>();
    // Moving the unique_ptr passes on ownership without moving the scene itself, so o and seq stay
    // valid.
    Engine::SetActiveScene(std::move(scene));
    // StartSequence runs the body up to its first wait at once, hence "begin" before any frame has
    // run.
    ASSERT_TRUE(seq.StartSequence(seq.Run()));
    EXPECT_EQ(seq.trace, (std::vector<std::string>{"begin"}));

    Time::setTimeScale(0.5f);  // one game second takes two real seconds
    // At half speed one game second takes 120 frames, so after 119 the wait must still be on. The
    // 120th ends it and runs on as far as the wait inside Inner.
    Frames(119);
    EXPECT_EQ(seq.trace.size(), 1u);
    Frames(1);
    EXPECT_EQ(seq.trace, (std::vector<std::string>{"begin", "after-1s", "inner-begin"}));
    // Inner's one-frame wait ends here, and Run carries on in the same frame without losing
    // another.
    Frames(1);
    EXPECT_EQ(seq.trace.back(), "after-inner");
    Time::setTimeScale(0.0f);  // real-time waits go on
    // Half a real second is 30 frames; the 31st is one to spare.
    Frames(31);
    EXPECT_EQ(seq.trace.back(), "after-real");
    EXPECT_EQ(Engine::RunningSequenceCount(), 0u);

    Time::setTimeScale(1.0f);
    seq.trace.clear();
    seq.StartSequence(seq.Run());
    // Switching the object off ends its sequence for good and does not pause it: 120 frames are
    // twice the one-second wait, yet nothing follows "begin" and none is left running.
    o.SetActive(false);
    Frames(120);
    EXPECT_EQ(seq.trace, (std::vector<std::string>{"begin"}));
    EXPECT_EQ(Engine::RunningSequenceCount(), 0u);
    EXPECT_FALSE(seq.StartSequence(seq.Run()));  // an inactive object runs none
}

TEST_F(EngineTest, DestructionIsDeferredToTheEndOfTheFrame) {
    auto scene = std::make_unique<Scene>("S");
    SceneObject& parent = scene->CreateRoot("P");
    auto& p = parent.AddComponent<Probe>();
    p.label = "p";
    SceneObject& child = parent.CreateChild("K");
    child.AddComponent<Probe>().label = "k";
    Scene* raw = scene.get();
    Engine::SetActiveScene(std::move(scene));
    Frames(1);
    g_calls.clear();
    // The child is marked first and then again through its parent, yet each hook must run once,
    // and the parent's before the child's: the order follows the tree, not the calls.
    Engine::Destroy(&child);
    Engine::Destroy(&parent);
    // Until the frame ends, objects marked for destruction can still be found.
    EXPECT_NE(raw->Find("P/K"), nullptr);
    Frames(1);
    EXPECT_EQ(raw->Find("P"), nullptr);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.disable", "k.disable", "p.destroy", "k.destroy"}));
}

// A search by tag is remembered, and forgotten when objects come, go or move.
TEST_F(EngineTest, TagSearchFollowsObjectsThatComeGoAndMove) {
    Scene* scene = Run(R"({"objects": [{"name": "A", "tag": "Trailer", "children": [{"name": "B", "tag": "Trailer"}]},
                                       {"name": "C"}]})");
    ASSERT_TRUE(scene);
    Frames(1);
    // Searches anew on each call and keeps the order of the results, so the checks cover the order
    // as well as the set.
    const auto names = [&] {
        std::string out;
        for (SceneObject* o : scene->FindWithTag("Trailer")) out += o->Path() + " ";
        return out;
    };
    EXPECT_EQ(names(), "A A/B ");
    // Nothing has changed since the last search, so the remembered answer must be the same.
    EXPECT_EQ(names(), "A A/B ");
    SceneObject* c = scene->Find("C");
    ASSERT_TRUE(c);
    SceneObject& d = c->CreateChild("D");
    // D gets its tag after it is created but before the next search, which has to find it; E has
    // no tag and must not show up.
    d.tag = "Trailer";
    d.CreateChild("E");
    EXPECT_EQ(names(), "A A/B C/D ");
    // B joins C as its last child, so it now comes after D and its path becomes C/B.
    scene->Find("A/B")->SetParent(c, true);
    EXPECT_EQ(names(), "A C/D C/B ");
    // B has moved away by now, so only A itself leaves the results, once the frame has ended.
    Engine::Destroy(scene->Find("A"));
    Frames(1);
    EXPECT_EQ(names(), "C/D C/B ");
}

TEST_F(EngineTest, BadSceneDataNamesFileAndPath) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // The places in the paths count from 0, so children/1 is the second B. The last two rows fail
    // while the text is parsed, one cut short and one with a number too large for a double, so
    // their messages have no path.
    const Case cases[] = {
        {R"({"objects":[{"name":"A","components":[{"type":"Nope"}]}]})",
         "bad.json: /objects/0/components/0/type: unknown component type 'Nope'"},
        {R"({"objects":[{"name":"A","components":[{"type":"Test.Probe","fields":{"lable":"x"}}]}]})",
         "bad.json: /objects/0/components/0/fields/lable: unknown field 'lable' of Test.Probe"},
        {R"({"objects":[{"name":"A","components":[{"type":"Test.Probe","fields":{"other":"Missing"}}]}]})",
         "bad.json: /objects/0/components/0/fields/other: no object at 'Missing'"},
        {R"({"objects":[{"name":"A","components":[{"type":"Test.Probe","fields":{"number":"x"}}]}]})",
         "bad.json: /objects/0/components/0/fields/number: expected an integer, found a text"},
        {R"({"objects":[{"name":"A","children":[{"name":"B"},{"name":"B"}]}]})",
         "bad.json: /objects/0/children/1/name: two children of 'A' are named 'B'"},
        {R"({"objects":[{"name":"A","components":[{"type":"Platform.Animator","fields":{"clips":[
            {"name":"c","events":[{"time":1,"operation":"X"}],"tracks":[{"keys":[[0]]}]}]}}]}]})",
         "bad.json: /objects/0/components/0/fields/clips/0/tracks/0/keys/0: expected 2 numbers, found 1"},
        {R"({"objects":[)", "bad.json: not valid JSON"},
        {R"({"objects":[{"name":"A","position":[1e999,0,0]}]})", "bad.json: not valid JSON"},
    };
    for (const auto& c : cases) {
        auto r = SceneBuilder::BuildFromText(c.json, "Bad", "bad.json");
        EXPECT_FALSE(r.scene) << c.json;
        // Only the start of the message is compared, which leaves the parser free to add its own
        // details after "not valid JSON".
        EXPECT_EQ(r.error.rfind(c.expected, 0), 0u) << "got: " << r.error;
    }
}

TEST_F(EngineTest, AnimatorClipEventCallsOperationOnItsObject) {
    Scene* scene = Run(R"({"objects":[{"name":"T","components":[
        {"type":"Test.Probe","fields":{"label":"t"}},
        {"type":"Platform.Animator","fields":{"clips":[
            {"name":"Close","trigger":"SceneClosing","length":0.5,"events":[{"time":0.5,"operation":"Ping"}]}]}}]}]})");
    ASSERT_NE(scene, nullptr);
    Frames(1);
    g_calls.clear();
    scene->Find("T")->GetComponent<Animator>()->SetTrigger("SceneClosing");
    // The event stands at 0.5 s, which is frame 30: nothing may be called after 29 frames, and two
    // more reach it with one to spare. The list also shows that it fires only once.
    Frames(29);
    EXPECT_TRUE(g_calls.empty());
    Frames(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"t.ping"}));
}

TEST_F(EngineTest, LoopingClipFiresEachEventOncePerLoop) {
    Scene* scene = Run(R"({"objects":[{"name":"T","components":[
        {"type":"Test.Probe","fields":{"label":"t"}},
        {"type":"Platform.Animator","fields":{"clips":[
            {"name":"Spin","length":1,"loop":true,"events":[{"time":0.25,"operation":"Ping"}]}]}}]}]})");
    ASSERT_NE(scene, nullptr);
    Frames(1);
    g_calls.clear();
    scene->Find("T")->GetComponent<Animator>()->Play("Spin");
    // The event falls due at 0.25, 1.25 and 2.25 s, so 2.5 s give three calls.
    Frames(150);  // 2.5 loops
    EXPECT_EQ(g_calls, (std::vector<std::string>{"t.ping", "t.ping", "t.ping"}));
}

TEST_F(EngineTest, EventTextReachesEveryWiredCallAndListener) {
    auto r = SceneBuilder::BuildFromText(R"({"objects":[
        {"name":"A","components":[{"type":"Test.Probe","fields":{"label":"a"}}]},
        {"name":"B","components":[{"type":"Test.Probe","fields":{"label":"b"}}]}]})",
                                         "T", "t.json");
    ASSERT_TRUE(r.scene) << r.error;
    Event<std::string> said;
    const std::string wiring = R"([{"target":"A","component":"Test.Probe","operation":"Say"},
                                   {"target":"B","component":"Test.Probe","operation":"Say"}])";
    const auto json = nlohmann::ordered_json::parse(wiring);
    // The event belongs to no component here, so the test does the loader's work: it lists the
    // roots among which "A" and "B" are looked up, reads the wiring, then runs the fixups before
    // the event is invoked.
    LoadContext ctx;
    for (auto& root : r.scene->Roots()) ctx.roots.push_back(root.get());
    FieldTraits<Event<std::string>>::Read(DataNode(&json, ""), said, ctx);
    ctx.RunFixups();
    std::string heard;
    said.AddListener([&](std::string text) { heard = text; });
    said.Invoke("hello");
    // The scene was built but never made the running one, so the log holds no lifecycle entries,
    // only the two calls in the order of the wiring.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.say hello", "b.say hello"}));
    EXPECT_EQ(heard, "hello");
}

namespace {
// A component whose Component base is not its first: fields still land on it.
class NotFirstBase : public IAnimatable, public Component {
public:
    bool SetAnimatedFloat(std::string_view, float) override { return false; }
    int number = 0;
    std::string label;
};
}  // namespace

TEST_F(EngineTest, FieldsReachAComponentWhoseComponentBaseIsNotFirst) {
    // Keeps the type from being registered twice when the test is repeated in one process.
    static bool registered = false;
    if (!registered) {
        Register<NotFirstBase>("Test.NotFirstBase").Field("number", &NotFirstBase::number).Field("label", &NotFirstBase::label);
        registered = true;
    }
    auto r = SceneBuilder::BuildFromText(
        R"({"objects":[{"name":"A","components":[{"type":"Test.NotFirstBase","fields":{"number":7,"label":"x"}}]}]})", "T",
        "t.json");
    ASSERT_TRUE(r.scene) << r.error;
    auto* c = r.scene->Find("A")->GetComponent<NotFirstBase>();
    EXPECT_EQ(c->number, 7);
    EXPECT_EQ(c->label, "x");
}
