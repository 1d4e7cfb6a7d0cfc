#include "platform/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Platform;

namespace {

constexpr int kRate = 48000;

std::shared_ptr<const AudioClip> Constant(std::size_t frames, float value, int rate = kRate) {
    return AudioClip::Make("dc", std::vector<float>(frames, value), rate);
}

// Renders until the slot is idle; returns the frames whose left channel sounded.
std::size_t FramesUntilSilent(AudioMixer& mixer, int slot, std::size_t limit) {
    std::vector<float> buffer(2 * 64);
    std::size_t sounding = 0;
    for (std::size_t done = 0; done < limit; done += 64) {
        mixer.Render(buffer.data(), 64);
        for (int i = 0; i < 64; ++i) sounding += buffer[2 * i] != 0.0f;
        if (!mixer.IsVoiceActive(slot)) break;
    }
    return sounding;
}

}  // namespace

struct PanCase {
    float pan;
    float left;
    float right;
};

class MixerPan : public ::testing::TestWithParam<PanCase> {};

TEST_P(MixerPan, BalancesTheTwoChannels) {
    AudioMixer mixer(kRate, 4);
    VoiceSettings v;
    v.clip = Constant(kRate, 0.5f);
    v.pan = GetParam().pan;
    mixer.Start(0, v);
    std::vector<float> out(2 * 128);
    mixer.Render(out.data(), 128);
    EXPECT_NEAR(out[20], 0.5f * GetParam().left, 1e-5);
    EXPECT_NEAR(out[21], 0.5f * GetParam().right, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Cases, MixerPan,
                         ::testing::Values(PanCase{-1.0f, 1.0f, 0.0f}, PanCase{0.0f, 1.0f, 1.0f},
                                           PanCase{1.0f, 0.0f, 1.0f}, PanCase{0.5f, 0.5f, 1.0f}));

struct SpatialCase {
    const char* what;
    glm::vec3 position;
    float left;
    float right;
};

class MixerSpatial : public ::testing::TestWithParam<SpatialCase> {};

TEST_P(MixerSpatial, GainsFollowDirectionAndDistance) {
    ListenerPose listener;  // at the origin, looking down +Z, up +Y
    VoiceSettings v;
    v.spatial = true;
    v.minDistance = 1.0f;
    v.maxDistance = 100.0f;
    v.position = GetParam().position;
    const StereoGain g = AudioSpatial::Gains(listener, v);
    EXPECT_NEAR(g.left, GetParam().left, 1e-4) << GetParam().what;
    EXPECT_NEAR(g.right, GetParam().right, 1e-4) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MixerSpatial,
    ::testing::Values(SpatialCase{"ahead, inside min distance", {0, 0, -0.5f}, 1.0f, 1.0f},
                      SpatialCase{"ahead at 10", {0, 0, -10}, 0.1f, 0.1f},
                      SpatialCase{"ahead at 20 is half as loud", {0, 0, -20}, 0.05f, 0.05f},
                      SpatialCase{"right at 2", {2, 0, 0}, 0.1f, 0.5f},
                      SpatialCase{"left at 2", {-2, 0, 0}, 0.5f, 0.1f},
                      SpatialCase{"beyond max distance stays at the floor", {0, 0, 1000}, 0.01f, 0.01f}));

TEST(AudioMixer, SpatialBlendMixesFlatAndPositionalGains) {
    ListenerPose listener;
    VoiceSettings v;
    v.spatial = true;
    v.position = {2, 0, 0};  // 3D alone: 0.1 left, 0.5 right
    v.spatialBlend = 0.5f;
    const StereoGain g = AudioSpatial::Gains(listener, v);
    EXPECT_NEAR(g.left, 0.55f, 1e-4);
    EXPECT_NEAR(g.right, 0.75f, 1e-4);
}

TEST(AudioMixer, PausedVoiceFadesOutHoldsItsPlaceAndResumes) {
    AudioMixer mixer(kRate, 4);
    VoiceSettings v;
    v.clip = Constant(kRate, 0.5f);
    mixer.Start(0, v);
    std::vector<float> out(2 * 64);
    mixer.Render(out.data(), 64);
    mixer.SetPaused(0, true);
    mixer.Render(out.data(), 64);  // the fade-out buffer
    EXPECT_GT(out[0], out[2 * 63]);
    const double held = mixer.VoicePosition(0);
    for (int i = 0; i < 10; ++i) {
        mixer.Render(out.data(), 64);
        EXPECT_EQ(out[0], 0.0f);
        EXPECT_EQ(out[2 * 63], 0.0f);
    }
    EXPECT_TRUE(mixer.IsVoiceActive(0));
    EXPECT_EQ(mixer.VoicePosition(0), held);
    mixer.SetPaused(0, false);
    mixer.Render(out.data(), 64);  // fades in from silence
    EXPECT_LT(out[0], out[2 * 63]);
    EXPECT_EQ(mixer.VoicePosition(0), held + 64);
    mixer.SetPaused(0, true);
    mixer.Render(out.data(), 64);
    mixer.Stop(0);  // a held voice stops at once
    mixer.Render(out.data(), 64);
    EXPECT_FALSE(mixer.IsVoiceActive(0));
}

TEST(AudioMixer, ListenerOrientationTurnsThePan) {
    // The world is left-handed (x right, y up, z forward): facing +X, a source
    // at +Z is to the left.
    AudioMixer mixer(kRate, 4);
    ListenerPose listener;
    listener.forward = {1, 0, 0};
    mixer.SetListener(listener);
    VoiceSettings v;
    v.clip = Constant(kRate, 1.0f);
    v.spatial = true;
    v.position = {0, 0, 1};
    mixer.Start(0, v);
    std::vector<float> out(2 * 64);
    mixer.Render(out.data(), 64);
    EXPECT_GT(out[0], out[1]);
}

struct LengthCase {
    int clipRate;
    float pitch;
    double expectedFrames;
};

class MixerResample : public ::testing::TestWithParam<LengthCase> {};

TEST_P(MixerResample, PitchAndRateChangePlayedLength) {
    AudioMixer mixer(kRate, 4);
    VoiceSettings v;
    v.clip = Constant(4800, 0.5f, GetParam().clipRate);
    v.pitch = GetParam().pitch;
    mixer.Start(0, v);
    const double frames = double(FramesUntilSilent(mixer, 0, 100000));
    EXPECT_NEAR(frames, GetParam().expectedFrames, 2.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, MixerResample,
                         ::testing::Values(LengthCase{kRate, 1.0f, 4800}, LengthCase{kRate, 2.0f, 2400},
                                           LengthCase{kRate, 0.5f, 9600}, LengthCase{24000, 1.0f, 9600},
                                           LengthCase{96000, 1.0f, 2400}));

TEST(AudioMixer, LoopKeepsPlayingAndStopFadesOutWithinOneBuffer) {
    AudioMixer mixer(kRate, 4);
    VoiceSettings v;
    v.clip = Constant(480, 0.5f);
    v.loop = true;
    mixer.Start(0, v);
    std::vector<float> out(2 * 256);
    for (int i = 0; i < 10; ++i) mixer.Render(out.data(), 256);  // over five times the clip
    EXPECT_TRUE(mixer.IsVoiceActive(0));
    EXPECT_NEAR(out[2 * 255], 0.5f, 1e-5);

    mixer.Stop(0);
    mixer.Render(out.data(), 256);
    EXPECT_NEAR(out[0], 0.5f, 0.01f) << "no jump at the stop";
    EXPECT_LT(out[2 * 255], 0.01f);
    EXPECT_FALSE(mixer.IsVoiceActive(0));
    mixer.Render(out.data(), 256);
    EXPECT_EQ(out[2 * 100], 0.0f);
}

TEST(AudioMixer, MasterVolumeScalesTheMix) {
    AudioMixer mixer(kRate, 4);
    VoiceSettings v;
    v.clip = Constant(kRate, 0.8f);
    mixer.Start(0, v);
    mixer.SetMasterVolume(0.25f);
    std::vector<float> out(2 * 128);
    mixer.Render(out.data(), 128);  // ramps down across this buffer
    mixer.Render(out.data(), 128);
    EXPECT_NEAR(out[10], 0.2f, 1e-5);
}

TEST(AudioMixer, FinishedClipsAreFreedOnTheMainThreadOnly) {
    AudioMixer mixer(kRate, 4);
    VoiceSettings v;
    v.clip = Constant(100, 0.5f);
    std::weak_ptr<const AudioClip> watch = v.clip;
    mixer.Start(0, std::move(v));
    std::vector<float> out(2 * 256);
    mixer.Render(out.data(), 256);
    EXPECT_FALSE(mixer.IsVoiceActive(0));
    EXPECT_FALSE(watch.expired()) << "the render thread must not drop the last reference";
    mixer.ReleaseFinished();
    EXPECT_TRUE(watch.expired());
}
