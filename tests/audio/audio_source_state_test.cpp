/*
 * Plays bank sounds through AudioSourceState on an AudioDevice whose time moves only when a test
 * calls Tick. A source's calls start, change or end its voice on the device, and PlayingCount
 * shows the result from the device's side. Only the first test opens the device; the others rely
 * on voices being tracked without that.
 */
#include "platform/audio/audio_source_state.h"

#include <gtest/gtest.h>

#include "platform/audio/sound_bank.h"

using namespace Platform;

namespace {
void TickFor(AudioDevice& device, double seconds) {
    // Runs whole steps of 0.02, so it can overshoot by almost one step; the 1e-9 keeps rounding in
    // t from adding another. Callers leave a margin for this: stopping 0.05 before a clip's end
    // still leaves at least 0.03 to play.
    for (double t = 0.0; t < seconds - 1e-9; t += 0.02) device.Tick(0.02);
}
}  // namespace

TEST(AudioSourceState, PlaysAClipForItsLengthThenStops) {
    AudioDevice device;
    ASSERT_TRUE(device.Open());
    AudioSourceState source(&device);
    auto coin = SoundBank::Get("coin");
    source.Play(coin, false);
    EXPECT_TRUE(source.IsPlaying());
    TickFor(device, coin->Length() - 0.05);
    EXPECT_TRUE(source.IsPlaying());
    TickFor(device, 0.1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioSourceState, PlayRestartsAndStopEnds) {
    AudioDevice device;
    AudioSourceState source(&device);
    source.Play(SoundBank::Get("alarm"), false, 0.5f, 1.0f, true, {3, 0, 0});
    TickFor(device, 1.0);
    source.Play();
    EXPECT_NEAR(source.Time(), 0.0, 1e-9);
    EXPECT_EQ(device.PlayingCount(), 1);
    EXPECT_EQ(source.Settings().volume, 0.5f);
    EXPECT_TRUE(source.Settings().spatial);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(device.PlayingCount(), 0);
}

TEST(AudioSourceState, SettersReachThePlayingVoice) {
    AudioDevice device;
    AudioSourceState source(&device);
    source.Play(SoundBank::Get("engine"), true);
    source.SetPitch(2.0f);
    // Out of range on purpose: the stored volume is clamped to 1.
    source.SetVolume(3.0f);
    source.SetPosition({1, 2, 3});
    TickFor(device, 0.2);
    // 0.2 seconds at pitch 2 covers 0.4 seconds of the clip.
    EXPECT_NEAR(source.Time(), 0.4, 1e-6);
    EXPECT_EQ(source.Settings().volume, 1.0f);
    EXPECT_EQ(source.Settings().position, glm::vec3(1, 2, 3));
}

TEST(AudioSourceState, GoingAwayStopsItsVoice) {
    AudioDevice device;
    {
        AudioSourceState source(&device);
        source.Play(SoundBank::Get("ambient_city"), true);
        EXPECT_EQ(device.PlayingCount(), 1);
    }
    EXPECT_EQ(device.PlayingCount(), 0);
}

TEST(AudioSourceState, WithoutClipOrDeviceNothingPlays) {
    AudioDevice device;
    AudioSourceState source(&device);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    source.Play(nullptr, true);
    EXPECT_FALSE(source.IsPlaying());

    AudioSourceState detached;
    detached.Play(SoundBank::Get("click"), false);
    EXPECT_FALSE(detached.IsPlaying());
    detached.SetVolume(0.5f);
    EXPECT_EQ(detached.Settings().volume, 0.5f);
}
