/*
 * Tests the audio device on the silent dummy driver, with a one-second tone as the usual clip.
 * Whether a voice is still playing and how far it has got follows the time passed to Tick, not the
 * sound callback, so most checks need no waiting, and some are run on a closed and an open device
 * with the same expected result. Only the tests that watch FramesMixed depend on real time, and
 * they give up after ten seconds.
 */
#include "platform/audio/audio_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/app/log.h"

using namespace Platform;

namespace {

std::shared_ptr<const AudioClip> OneSecond() {
    // 48000 samples at 48000 per second make exactly one second, the length that the times below
    // are worked out from.
    return AudioClip::Make("tone", std::vector<float>(48000, 0.25f), 48000);
}

// Frame time of a 60 Hz game loop.
void TickFor(AudioDevice& device, double seconds) {
    // The small margin absorbs rounding in the summed steps: 0.25 seconds must give 15 ticks, not
    // a 16th because t came out just under 0.25.
    for (double t = 0.0; t < seconds - 1e-9; t += 1.0 / 60.0) device.Tick(1.0 / 60.0);
}

VoiceSettings Settings(float pitch = 1.0f, bool loop = false) {
    VoiceSettings v;
    v.clip = OneSecond();
    v.pitch = pitch;
    v.loop = loop;
    return v;
}

}  // namespace

TEST(AudioDevice, OpensTheDummyDriverAndItsCallbackRuns) {
    AudioDevice device;
    ASSERT_TRUE(device.Open());
    EXPECT_TRUE(device.IsOpen());
    EXPECT_TRUE(device.IsDummy());
    EXPECT_EQ(device.DriverName(), "dummy");
    // Liveness only: the silent driver pulls buffers in real time.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (device.FramesMixed() == 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GT(device.FramesMixed(), 0u);
    device.Close();
    EXPECT_FALSE(device.IsOpen());
}

TEST(AudioDevice, FallsBackToTheDummyDriverWithOneInfoLine) {
    setenv("SDL_AUDIODRIVER", "no_such_sound_card", 1);
    Log::Clear();
    AudioDevice device;
    const bool opened = device.Open();
    // Put back before the assertion, so that a failure here does not leave the unknown driver set
    // for later tests.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(device.IsDummy());
    int lines = 0;
    for (const auto& line : Log::Lines())
        if (line.text.find("audio:") != std::string::npos) {
            ++lines;
            EXPECT_EQ(line.level, LogLevel::Info);
            EXPECT_NE(line.text.find("dummy"), std::string::npos);
        }
    EXPECT_EQ(lines, 1);
}

struct PlayCase {
    float pitch;
    bool loop;
    double seconds;
    bool playing;
};

class DevicePlayTime : public ::testing::TestWithParam<PlayCase> {};

TEST_P(DevicePlayTime, PlayingFollowsGameTimeAndPitch) {
    // Open and closed devices must agree: the decision is never the callback's.
    for (bool open : {false, true}) {
        AudioDevice device;
        if (open) {
            ASSERT_TRUE(device.Open());
        }
        const VoiceId id = device.Play(Settings(GetParam().pitch, GetParam().loop));
        ASSERT_NE(id, NoVoice);
        EXPECT_TRUE(device.IsPlaying(id));
        TickFor(device, GetParam().seconds);
        EXPECT_EQ(device.IsPlaying(id), GetParam().playing)
            << "pitch " << GetParam().pitch << " after " << GetParam().seconds << " s, open " << open;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DevicePlayTime,
                         ::testing::Values(PlayCase{1.0f, false, 0.95, true}, PlayCase{1.0f, false, 1.05, false},
                                           PlayCase{2.0f, false, 0.45, true}, PlayCase{2.0f, false, 0.55, false},
                                           PlayCase{0.5f, false, 1.95, true}, PlayCase{0.5f, false, 2.05, false},
                                           PlayCase{1.0f, true, 10.0, true}));

TEST(AudioDevice, StopEndsAVoiceAndStaleIdsNeverReachANewOne) {
    // A single voice forces the second Play into the slot that the first one left.
    AudioDevice device(AudioDeviceOptions{48000, 512, 1});
    ASSERT_TRUE(device.Open());
    const VoiceId first = device.Play(Settings(1.0f, true));
    device.Stop(first);
    EXPECT_FALSE(device.IsPlaying(first));
    EXPECT_EQ(device.PlayingCount(), 0);

    const VoiceId second = device.Play(Settings(1.0f, true));  // same slot, new generation
    ASSERT_NE(second, NoVoice);
    EXPECT_NE(second, first);
    device.Stop(first);
    device.SetPitch(first, 4.0f);
    EXPECT_TRUE(device.IsPlaying(second));
}

TEST(AudioDevice, PitchChangeMidwayChangesTheRemainingTime) {
    AudioDevice device;
    const VoiceId id = device.Play(Settings());
    TickFor(device, 0.5);
    EXPECT_NEAR(device.PlaybackTime(id), 0.5, 1e-6);
    device.SetPitch(id, 2.0f);
    // Half a second of clip is left, which lasts 0.25 seconds at pitch 2: after 0.2 the voice is
    // at 0.9, after another 0.1 it is past the end.
    TickFor(device, 0.2);
    EXPECT_TRUE(device.IsPlaying(id));
    TickFor(device, 0.1);
    EXPECT_FALSE(device.IsPlaying(id));
}

TEST(AudioDevice, NothingToPlayOrNoFreeVoiceGivesNoVoice) {
    AudioDevice device(AudioDeviceOptions{48000, 512, 2});
    EXPECT_EQ(device.Play(VoiceSettings{}), NoVoice);
    // A clip without samples counts as nothing to play, just like no clip at all.
    VoiceSettings empty;
    empty.clip = AudioClip::Make("empty", {}, 48000);
    EXPECT_EQ(device.Play(empty), NoVoice);

    Log::Clear();
    EXPECT_NE(device.Play(Settings()), NoVoice);
    EXPECT_NE(device.Play(Settings()), NoVoice);
    EXPECT_EQ(device.Play(Settings()), NoVoice);
    EXPECT_TRUE(Log::Contains("audio: all 2 voices busy, 'tone' not played"));
    TickFor(device, 1.1);  // both end: voices free again
    EXPECT_NE(device.Play(Settings()), NoVoice);
}

TEST(AudioDevice, HeldGameTimeHoldsGameVoicesAndRealTimeOnesPlayOn) {
    for (bool open : {false, true}) {
        AudioDevice device;
        if (open) {
            ASSERT_TRUE(device.Open());
        }
        const VoiceId game = device.Play(Settings(1.0f, true));
        VoiceSettings ui = Settings(1.0f, true);
        ui.realTime = true;
        const VoiceId real = device.Play(ui);
        device.SetGameTimeHeld(true);
        // Thirty ticks of 1/60 add half a second of real time, which only the voice with realTime
        // set may use.
        for (int i = 0; i < 30; ++i) device.Tick(1.0 / 60.0, 1.0 / 60.0);  // held: not advanced
        EXPECT_NEAR(device.PlaybackTime(game), 0.0, 1e-9);
        EXPECT_NEAR(device.PlaybackTime(real), 0.5, 1e-6);
        // A voice started while time is held is accepted but begins to advance only on release.
        const VoiceId startedHeld = device.Play(Settings());
        device.SetGameTimeHeld(false);
        TickFor(device, 0.25);
        EXPECT_NEAR(device.PlaybackTime(game), 0.25, 1e-6);
        EXPECT_NEAR(device.PlaybackTime(startedHeld), 0.25, 1e-6);

        device.SetVoicePaused(game, true);
        TickFor(device, 0.25);
        // A paused voice still counts as playing and keeps its place.
        EXPECT_TRUE(device.IsPlaying(game));
        EXPECT_TRUE(device.IsVoicePaused(game));
        EXPECT_NEAR(device.PlaybackTime(game), 0.25, 1e-6);
        device.StopAll(/*realTimeToo=*/false);
        EXPECT_FALSE(device.IsPlaying(game));
        EXPECT_TRUE(device.IsPlaying(real));
    }
}

TEST(AudioDevice, VoicesStartedBeforeOpeningKeepTheirPlace) {
    AudioDevice device;
    const VoiceId id = device.Play(Settings(1.0f, true));
    // A closed device keeps time too, so opening has to pick the voice up at 0.25 instead of
    // starting it again.
    TickFor(device, 0.25);
    ASSERT_TRUE(device.Open());
    EXPECT_TRUE(device.IsPlaying(id));
    EXPECT_NEAR(device.PlaybackTime(id), 0.25, 1e-6);
    // A master volume above 1 is limited to 1.
    device.SetMasterVolume(2.0f);
    EXPECT_EQ(device.MasterVolume(), 1.0f);
}

// Races between posting and mixing show up here under the sanitizers.
TEST(AudioDevice, CommandsWhileTheCallbackMixes) {
    AudioDevice device(AudioDeviceOptions{48000, 256, 8});
    ASSERT_TRUE(device.Open());
    const std::uint64_t start = device.FramesMixed();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int round = 0;
    // Eight buffers of 256 frames, 2048 in all, make about 43 milliseconds of sound at 48000 per
    // second.
    while (device.FramesMixed() < start + 8 * 256 && std::chrono::steady_clock::now() < giveUp) {
        VoiceSettings v = Settings(0.5f + 0.25f * float(round % 5), round % 2 == 0);
        v.spatial = round % 3 == 0;
        // Rounds 2, 6, 10 and so on loop and are not stopped, so the eight voices can fill up; the
        // calls below then get NoVoice and must cope with it.
        const VoiceId id = device.Play(v);
        device.SetPosition(id, {float(round % 7), 0, -2});
        device.SetVolume(id, 0.5f);
        device.SetListener(ListenerPose{{0, 0, float(round % 3)}});
        if (round % 4 == 0) device.Stop(id);
        device.Tick(0.1);
        ++round;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_GE(device.FramesMixed(), start + 8 * 256);
    device.Close();
}
