// Sound components in running scenes built from scene text: the audio system
// in the frame loop, on the silent driver.
#include "platform/audio/audio_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/app/clock.h"
#include "platform/app/log.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_spatial.h"
#include "platform/audio/register_audio.h"
#include "platform/audio/sound_bank.h"
#include "platform/audio/wav_file.h"
#include "platform/data/event.h"
#include "platform/data/resources.h"
#include "platform/data/scene_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"

using namespace Platform;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A designer-wired event to call the sources' operations from data, and a
// list of clips as an obstacle keeps them.
class Wire : public Component {
public:
    Event<> fire;
    std::vector<AudioClipRef> sounds;
};

// SetUp calls this before each test, but the static initialiser runs once per process, so the
// types are not registered a second time.
void RegisterTypes() {
    static const bool done = [] {
        RegisterAudioComponents();
        Register<Wire>("Test.Wire").Field("fire", &Wire::fire).Field("sounds", &Wire::sounds);
        return true;
    }();
    (void)done;
}

// The fields text is pasted in as it stands, so it must be a complete JSON object with its braces.
std::string SourceScene(const std::string& fields) {
    return R"({"objects":[{"name":"Sound","components":[{"type":"Platform.AudioSource","fields":)" + fields +
           "}]}]}";
}

struct AudioSystemTest : ::testing::Test {
    AudioSystem system;

    // The clock, time scale and log are shared by the whole process, so they are reset before a
    // scene runs. The system is opened before the engine gets it, and a failed Open ends the test
    // there.
    void SetUp() override {
        RegisterTypes();
        Clock::UseSimulated(true);
        Clock::Reset();
        Time::Reset();
        Log::SetEcho(false);
        Log::Clear();
        ASSERT_TRUE(system.Open());
        Engine::AddSystem(&system);
    }
    void TearDown() override {
        // The engine was given the address of a fixture member, so it is shut down first, while
        // the system is still open. Time is reset last because tests leave their own time scale
        // behind.
        Engine::Shutdown();
        system.Close();
        Time::Reset();
    }

    // The raw pointer is taken before the move, because the engine owns the scene afterwards; it
    // is good only until the scene is replaced or the engine shuts down. A scene that fails to
    // build is reported and gives null, which Source passes on for the caller to assert.
    static Scene* Run(const std::string& json) {
        auto r = SceneBuilder::BuildFromText(json, "Test", "test.json");
        EXPECT_TRUE(r.scene) << r.error;
        if (!r.scene) return nullptr;
        Scene* scene = r.scene.get();
        Engine::SetActiveScene(std::move(r.scene));
        return scene;
    }
    static AudioSource* Source(Scene* scene, const char* path = "Sound") {
        SceneObject* o = scene ? scene->Find(path) : nullptr;
        return o ? o->GetComponent<AudioSource>() : nullptr;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::RunFrame(kFrame);
    }
    // Smallest whole number of frames that covers the given game time: 0.11 seconds at scale 0.5
    // is 13.2 frames, so 14. The scale must be above zero, since it is a divisor.
    static int FramesFor(double gameSeconds, float timeScale) {
        return int(std::ceil(gameSeconds / (kFrame * timeScale)));
    }
};

}  // namespace

TEST_F(AudioSystemTest, PlayOnAwakeSoundPlaysForItsLengthOfGameTime) {
    for (float scale : {1.0f, 0.5f}) {
        Time::setTimeScale(scale);
        AudioSource* s = Source(Run(SourceScene(R"({"clip":"coin"})")));
        ASSERT_NE(s, nullptr);
        Frames(1);
        EXPECT_TRUE(s->isPlaying());
        const double length = SoundBank::Get("coin")->Length();
        EXPECT_DOUBLE_EQ(s->clipLength(), length);
        // The frame already run counts towards this total. Another frames - 2 bring it to frames -
        // 1, one short of the end, so the source must still play; the single frame after that must
        // finish it.
        const int frames = FramesFor(length, scale);
        Frames(frames - 2);
        EXPECT_TRUE(s->isPlaying()) << "scale " << scale;
        EXPECT_NEAR(s->time(), (frames - 1) * kFrame * scale, 1e-4);
        Frames(1);
        EXPECT_FALSE(s->isPlaying()) << "scale " << scale;
        EXPECT_EQ(system.Device().PlayingCount(), 0);
    }
}

TEST_F(AudioSystemTest, LoopKeepsPlayingAndPlayOnAwakeOffWaitsForPlay) {
    Scene* scene = Run(R"({"objects":[
        {"name":"Engine","components":[{"type":"Platform.AudioSource","fields":{"clip":"engine","loop":true}}]},
        {"name":"Horn","components":[{"type":"Platform.AudioSource","fields":{"clip":"horn","playOnAwake":false}}]}]})");
    AudioSource* engine = Source(scene, "Engine");
    AudioSource* horn = Source(scene, "Horn");
    ASSERT_TRUE(engine && horn);
    // Three whole passes and at least seven frames more, so the check is not made right at the
    // loop point. A time below the clip length then shows that it wrapped.
    Frames(FramesFor(3 * engine->clipLength(), 1.0f) + 7);
    EXPECT_TRUE(engine->isPlaying());
    EXPECT_LT(engine->time(), engine->clipLength());
    EXPECT_FALSE(horn->isPlaying());
    horn->Play();
    EXPECT_TRUE(horn->isPlaying());
}

// The wires name the component once with its prefix and once without, and both must resolve.
// Invoke acts at once: the checks straight after it run no frame in between.
TEST_F(AudioSystemTest, WiredOperationsStopAndPlayASource) {
    Scene* scene = Run(R"({"objects":[
        {"name":"Sound","components":[{"type":"Platform.AudioSource","fields":{"clip":"ambient_city","loop":true}}]},
        {"name":"Stop","components":[{"type":"Test.Wire","fields":{"fire":[
            {"target":"Sound","component":"Platform.AudioSource","operation":"Stop"}]}}]},
        {"name":"Play","components":[{"type":"Test.Wire","fields":{"fire":[
            {"target":"Sound","component":"AudioSource","operation":"Play"}]}}]}]})");
    AudioSource* s = Source(scene);
    ASSERT_NE(s, nullptr);
    Frames(1);
    ASSERT_TRUE(s->isPlaying());
    scene->Find("Stop")->GetComponent<Wire>()->fire.Invoke();
    EXPECT_FALSE(s->isPlaying());
    Frames(1);
    scene->Find("Play")->GetComponent<Wire>()->fire.Invoke();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.0, 1e-9);
}

TEST_F(AudioSystemTest, DisablingTheObjectOrTheSourceStopsIt) {
    Scene* scene = Run(SourceScene(R"({"clip":"skid","loop":true})"));
    AudioSource* s = Source(scene);
    ASSERT_NE(s, nullptr);
    Frames(1);
    scene->Find("Sound")->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    // No frame has run since SetActive, so the voice must end in that call and not at the next
    // update.
    EXPECT_EQ(system.Device().PlayingCount(), 0);
    s->Play();  // a disabled source plays nothing
    EXPECT_FALSE(s->isPlaying());

    scene->Find("Sound")->SetActive(true);  // enabled again: plays on awake
    EXPECT_TRUE(s->isPlaying());
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(system.SourceCount(), 0u);

    s->SetEnabled(true);
    // The source goes away with its object, so from here on only the device is asked, not s.
    Engine::Destroy(&s->gameObject());
    Frames(1);
    EXPECT_EQ(system.Device().PlayingCount(), 0);
}

TEST_F(AudioSystemTest, BadClipRefusesTheSceneWithThePath) {
    struct Case {
        const char* fields;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"clip":"coins"})", "test.json: /objects/0/components/0/fields/clip: unknown sound 'coins' (one of engine,"},
        {R"({"clip":"sounds/missing.wav"})", "test.json: /objects/0/components/0/fields/clip: "},
        {R"({"clip":"../secret.wav"})",
         "test.json: /objects/0/components/0/fields/clip: sound file '../secret.wav' must be a path inside"},
        {R"({"clip":7})", "test.json: /objects/0/components/0/fields/clip: expected a text"},
    };
    // Gives file lookups a real directory that lacks the named sound, so that case fails on the
    // missing file.
    Resources::SetRoot(TORVIK_BINARY_DIR);
    for (const auto& c : cases) {
        auto r = SceneBuilder::BuildFromText(SourceScene(c.fields), "Bad", "test.json");
        EXPECT_FALSE(r.scene) << c.fields;
        // rfind with position 0 matches only at the start, so expected is a prefix. The
        // missing-file case fixes only the path part, and its file name is looked for separately
        // below.
        EXPECT_EQ(r.error.rfind(c.expected, 0), 0u) << "got: " << r.error;
    }
    auto r = SceneBuilder::BuildFromText(SourceScene(R"({"clip":"sounds/missing.wav"})"), "Bad", "test.json");
    EXPECT_NE(r.error.find("missing.wav"), std::string::npos) << r.error;

    const char* list = R"({"objects":[{"name":"Cone","components":[
        {"type":"Test.Wire","fields":{"sounds":["collision","thud","horn"]}}]}]})";
    // An error inside a list carries the item's index: 'collision' at 0 is accepted and 'thud' at
    // 1 is refused.
    r = SceneBuilder::BuildFromText(list, "Bad", "test.json");
    EXPECT_EQ(r.error.rfind("test.json: /objects/0/components/0/fields/sounds/1: unknown sound 'thud'", 0), 0u)
        << r.error;
}

TEST_F(AudioSystemTest, WavFileUnderTheAssetRootIsAClip) {
    const std::string root = std::string(TORVIK_BINARY_DIR) + "/audio_test_assets";
    std::filesystem::create_directories(root + "/sounds");
    ASSERT_TRUE(WavFile::Write(root + "/sounds/beep.wav", *AudioClip::Make("beep", std::vector<float>(4800, 0.3f), 48000)));
    // Must come before the scene is built, because clip names are resolved during the build. The
    // file holds 4800 samples at 48000 a second, which is the 0.1 seconds expected below.
    Resources::SetRoot(root);
    AudioSource* s = Source(Run(SourceScene(R"({"clip":"sounds/beep.wav"})")));
    ASSERT_NE(s, nullptr);
    EXPECT_NEAR(s->clipLength(), 0.1, 1e-6);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSystemTest, SceneReplacementStopsItsSoundsAndTheSystemGoesOn) {
    Scene* first = Run(R"({"objects":[
        {"name":"Sound","components":[{"type":"Platform.AudioSource","fields":{"clip":"engine","loop":true}}]}]})");
    Frames(1);
    ASSERT_TRUE(Audio::PlayAtPoint("collision", {1, 0, 0}));
    ASSERT_TRUE(Audio::PlayOneShot("click"));
    // The looping source, the sound at a point and the one-shot make three. Replacing the scene
    // ends the first two, and only the one-shot carries over.
    EXPECT_EQ(system.Device().PlayingCount(), 3);
    ASSERT_NE(first, nullptr);

    AudioSource* next = Source(Run(SourceScene(R"({"clip":"ambient_city","loop":true})")));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(system.Device().PlayingCount(), 2);  // the click plays out, the new scene's sound began
    Frames(FramesFor(SoundBank::Get("click")->Length(), 1.0f) + 1);
    EXPECT_EQ(system.Device().PlayingCount(), 1);
    EXPECT_TRUE(next->isPlaying());
    EXPECT_EQ(system.SourceCount(), 1u);

    Engine::SetActiveScene(nullptr);
    EXPECT_EQ(system.Device().PlayingCount(), 0);
    EXPECT_EQ(system.SourceCount(), 0u);
}

TEST_F(AudioSystemTest, HeldGameTimeHoldsGameSoundsAndInterfaceSoundsPlayOn) {
    struct Case {
        const char* what;
        void (*hold)(bool);
    };
    const Case cases[] = {
        {"time scale 0", [](bool held) { Time::setTimeScale(held ? 0.0f : 1.0f); }},
        {"full-screen advert", [](bool held) { Time::SetHeldByHost(held); }},
    };
    for (const auto& c : cases) {
        Scene* scene = Run(R"({"objects":[
            {"name":"Sound","components":[{"type":"Platform.AudioSource","fields":{"clip":"alarm"}}]},
            {"name":"Menu","components":[{"type":"Platform.AudioSource",
                "fields":{"clip":"ambient_city","loop":true,"ignoreTimeScale":true}}]}]})");
        AudioSource* game = Source(scene);
        AudioSource* menu = Source(scene, "Menu");
        ASSERT_TRUE(game && menu);
        Frames(10);
        const double at = game->time();
        c.hold(true);
        // Frames keep running while game time is held, so the sound that ignores the time scale
        // moves on as the other stands still.
        Frames(600);  // ten seconds, longer than the clip
        EXPECT_TRUE(game->isPlaying()) << c.what;
        EXPECT_NEAR(game->time(), at, 1e-9) << c.what;
        EXPECT_TRUE(system.Device().GameTimeHeld()) << c.what;
        // 10 frames before the hold and 600 during it make 610 / 60, about 10.17 seconds, wrapped
        // to the length of the looping clip.
        EXPECT_NEAR(menu->time(), std::fmod(610 * kFrame, menu->clipLength()), 1e-3) << c.what;
        c.hold(false);
        Frames(1);
        EXPECT_FALSE(system.Device().GameTimeHeld()) << c.what;
        EXPECT_NEAR(game->time(), at + kFrame, 1e-4) << c.what;
        // More than enough: the clip has already played 11 frames, and this runs its full length
        // again.
        Frames(FramesFor(game->clipLength(), 1.0f));
        EXPECT_FALSE(game->isPlaying()) << c.what;
    }
}

TEST_F(AudioSystemTest, ApplicationPauseHoldsEverySound) {
    // ignoreTimeScale is set so that held game time cannot be what stops this sound; only the
    // application pause can.
    AudioSource* s = Source(Run(SourceScene(R"({"clip":"engine","loop":true,"ignoreTimeScale":true})")));
    ASSERT_NE(s, nullptr);
    Frames(5);
    const double at = s->time();
    Engine::SetPaused(true);
    EXPECT_TRUE(system.ApplicationPaused());
    Frames(30);
    EXPECT_NEAR(s->time(), at, 1e-9);
    Engine::SetPaused(false);
    Frames(1);
    EXPECT_NEAR(s->time(), at + kFrame, 1e-4);
}

TEST_F(AudioSystemTest, PausedSourceKeepsItsPlace) {
    AudioSource* s = Source(Run(SourceScene(R"({"clip":"alarm"})")));
    ASSERT_NE(s, nullptr);
    Frames(6);
    s->Pause();
    const double at = s->time();
    Frames(30);
    // A paused source does not count as playing, so isPaused is what tells it apart from a stopped
    // one.
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    EXPECT_NEAR(s->time(), at, 1e-9);
    s->UnPause();
    Frames(1);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), at + kFrame, 1e-4);
}

TEST_F(AudioSystemTest, ThreeDimensionalSourceAndListenerFollowTheirObjects) {
    Scene* scene = Run(R"({"objects":[
        {"name":"Camera","position":[0,1,-10],"components":[{"type":"Platform.AudioListener"}]},
        {"name":"Cone","position":[5,0,0],"components":[{"type":"Platform.AudioSource",
            "fields":{"clip":"engine","loop":true,"spatialBlend":1,"minDistance":2,"volume":0.5,"mute":true}}]}]})");
    AudioSource* cone = Source(scene, "Cone");
    ASSERT_NE(cone, nullptr);
    EXPECT_EQ(cone->voiceSettings().volume, 0.0f);  // muted: plays on unheard
    // These are plain fields written directly, so nothing reaches the voice until the next frame
    // copies them and the object's position into its settings. That is why a frame runs before the
    // checks.
    cone->mute = false;
    cone->pitch = 1.5f;
    scene->Find("Cone")->GetTransform().localPosition = {3, 1, -10};  // to the camera's right
    Frames(1);
    const VoiceSettings& v = cone->voiceSettings();
    EXPECT_TRUE(v.spatial);
    EXPECT_EQ(v.volume, 0.5f);
    EXPECT_EQ(v.pitch, 1.5f);
    EXPECT_EQ(v.minDistance, 2.0f);
    EXPECT_EQ(v.position, Vec3(3, 1, -10));
    EXPECT_EQ(system.Device().Listener().position, Vec3(0, 1, -10));
    // Relative to the camera the source is at (3,1,-10) - (0,1,-10) = (3,0,0), straight to the
    // right.
    const StereoGain g = AudioSpatial::Gains(system.Device().Listener(), v);
    EXPECT_GT(g.right, g.left);

    scene->Find("Camera")->GetTransform().SetLocalEulerAngles({0, 180, 0});  // turned round: now on the left
    Frames(1);
    const StereoGain turned = AudioSpatial::Gains(system.Device().Listener(), cone->voiceSettings());
    EXPECT_GT(turned.left, turned.right);
}

TEST_F(AudioSystemTest, OneShotsByNameAndUnknownNamesLoggedOnce) {
    EXPECT_TRUE(Audio::PlayOneShot("click", 0.5f));
    EXPECT_FALSE(Audio::PlayOneShot("klick"));
    EXPECT_FALSE(Audio::PlayOneShot("klick"));
    int lines = 0;
    // Each matching line adds one. The log was cleared in SetUp, so a total of 1 means the second
    // failed call stayed quiet.
    for (const auto& line : Log::Lines()) lines += line.text.find("unknown sound 'klick'") != std::string::npos;
    EXPECT_EQ(lines, 1);
    // TearDown closes the system again, so Close has to accept one that is already closed.
    system.Close();
    EXPECT_FALSE(Audio::PlayOneShot("click"));  // no audio system: silent
}
