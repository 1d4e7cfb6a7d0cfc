/*
 * Renders the mixer by hand, with no audio device, and checks the samples it writes. A test starts
 * a voice in a numbered slot, calls Render for interleaved stereo blocks and reads frame i at
 * out[2 * i] on the left and out[2 * i + 1] on the right. The sources hold one constant value, so
 * gains, ramps and fades can be read straight off the output. Voices fade in from near silence, so
 * a steady level is checked only after rendering past the fade. The spatial gain cases bypass the
 * mixer and call AudioSpatial directly.
 */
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
    // Each block is counted before the idle check, so a partly filled last block is included: 2400
    // frames end halfway through the 38th block of 64. The limit ends the loop if the voice never
    // goes idle.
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

// This is a balance: the centre leaves both channels at full level, and moving to one side only
// lowers the other. Pan 0.5 gives 0.5 * 0.5 = 0.25 on the left and 0.5 * 1 = 0.5 on the right.
TEST_P(MixerPan, BalancesTheTwoChannels) {
    AudioMixer mixer(kRate, 4);
    VoiceSettings v;
    v.clip = Constant(kRate, 0.5f);
    v.pan = GetParam().pan;
    mixer.Start(0, v);
    std::vector<float> out(2 * 512);
    mixer.Render(out.data(), 512);  // past the start's fade-in
    EXPECT_NEAR(out[2 * 400], 0.5f * GetParam().left, 1e-5);
    EXPECT_NEAR(out[2 * 400 + 1], 0.5f * GetParam().right, 1e-5);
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

// Level follows minDistance / distance, held at 1 inside minDistance and no longer falling past
// maxDistance: 1 / 20 = 0.05 at 20, and 1 / 100 = 0.01 at 1000. A source straight to one side
// keeps the whole distance gain in the near ear, 1 / 2 = 0.5, and a fifth of it, 0.1, in the far
// one.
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
    // Half flat, half positional: 0.5 * 1 + 0.5 * 0.1 = 0.55 on the left and 0.5 * 1 + 0.5 * 0.5 =
    // 0.75 on the right.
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
    for (int i = 0; i < 6; ++i) mixer.Render(out.data(), 64);  // past the fade-in
    mixer.SetPaused(0, true);
    mixer.Render(out.data(), 64);  // the fade-out begins
    EXPECT_GT(out[0], out[2 * 63]);
    for (int i = 0; i < 3; ++i) mixer.Render(out.data(), 64);  // and ends within the fade time
    // Read after four paused blocks, 256 frames, when the fade-out is over. From here the position
    // must not move at all, hence the exact comparison below.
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
    // At pitch 1 and equal rates a block advances the position by its 64 frames, so the voice went
    // on from where it was held.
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
    // Right is up x forward here: (0,1,0) x (1,0,0) = (0,0,-1), which puts +Z on the left.
    listener.forward = {1, 0, 0};
    mixer.SetListener(listener);
    VoiceSettings v;
    v.clip = Constant(kRate, 1.0f);
    v.spatial = true;
    v.position = {0, 0, 1};
    mixer.Start(0, v);
    std::vector<float> out(2 * 64);
    mixer.Render(out.data(), 64);
    // The last frame is compared because the fade-in leaves the first ones close to zero on both
    // sides.
    EXPECT_GT(out[2 * 63], out[2 * 63 + 1]);
}

struct LengthCase {
    int clipRate;
    float pitch;
    double expectedFrames;
};

class MixerResample : public ::testing::TestWithParam<LengthCase> {};

// Played length in output frames is clip frames * mixer rate / clip rate / pitch, for example 4800
// * 48000 / 24000 / 1 = 9600.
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
    // After 2560 frames this is the 160th frame of the sixth pass over the 480-frame clip, still
    // at full level.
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
    mixer.Render(out.data(), 128);  // the voice's fade-in is over
    // Index 10 is frame 5 on the left: 0.8 * 0.25 = 0.2.
    EXPECT_NEAR(out[10], 0.2f, 1e-5);
}

TEST(AudioMixer, FinishedClipsAreFreedOnTheMainThreadOnly) {
    AudioMixer mixer(kRate, 4);
    VoiceSettings v;
    v.clip = Constant(100, 0.5f);
    std::weak_ptr<const AudioClip> watch = v.clip;
    // Moving v leaves the mixer as the clip's only owner, so the weak pointer shows when the mixer
    // lets go of it.
    mixer.Start(0, std::move(v));
    std::vector<float> out(2 * 256);
    mixer.Render(out.data(), 256);
    EXPECT_FALSE(mixer.IsVoiceActive(0));
    EXPECT_FALSE(watch.expired()) << "the render thread must not drop the last reference";
    mixer.ReleaseFinished();
    EXPECT_TRUE(watch.expired());
}

TEST(AudioMixer, EveryVoiceFadesInWhenItStarts) {
    AudioMixer mixer(kRate, 4);
    VoiceSettings v;
    v.clip = Constant(kRate, 0.5f);
    mixer.Start(0, v);
    std::vector<float> out(2 * 512);
    mixer.Render(out.data(), 512);
    EXPECT_LT(out[0], 0.01f) << "no step at the start";
    const int fade = int(AudioMixer::FadeSeconds * kRate);
    // A linear fade rises by 0.5 / fade a frame, so no upward step may be larger; 1e-6 allows for
    // float rounding.
    for (int i = 1; i < 512; ++i) EXPECT_LE(out[2 * i] - out[2 * (i - 1)], 0.5f / fade + 1e-6f) << i;
    EXPECT_NEAR(out[2 * (fade + 10)], 0.5f, 1e-5);
}

TEST(AudioMixer, BusesScaleTheirVoicesAndTheLimiterKeepsTheMixUnderFullScale) {
    AudioMixer mixer(kRate, 8);
    for (int i = 0; i < 6; ++i) {
        VoiceSettings v;
        v.clip = Constant(kRate, 0.9f);
        v.bus = i < 3 ? AudioBus::Effects : AudioBus::Music;
        mixer.Start(i, v);
    }
    mixer.SetBusVolume(AudioBus::Music, 0.0f);
    std::vector<float> out(2 * 4096);
    float peak = 0.0f;
    for (int k = 0; k < 4; ++k) {
        mixer.Render(out.data(), 4096);
        for (float s : out) peak = std::max(peak, std::fabs(s));
    }
    EXPECT_LE(peak, AudioMixer::LimiterCeiling);
    EXPECT_GT(peak, 0.8f) << "three voices at 0.9 are held at the ceiling, not below it";
    // Only the three effects voices are heard, 3 * 0.9 = 2.7 in sum, and getting that under 1
    // takes a gain below 1 / 2.7, about 0.37.
    EXPECT_LT(mixer.LimiterGain(), 0.4f);
}

TEST(AudioMixer, GeneratorVoicePlaysUntilStopped) {
    struct Ramp : VoiceGenerator {
        int made = 0;
        // Writes one float a frame, not interleaved stereo, and counts the frames asked for so the
        // test can compare them with the frames rendered.
        void Generate(float* out, int frames, int) override {
            for (int i = 0; i < frames; ++i) out[i] = 0.25f;
            made += frames;
        }
    };
    auto gen = std::make_shared<Ramp>();
    AudioMixer mixer(kRate, 4);
    VoiceSettings v;
    v.generator = gen;
    mixer.Start(0, v);
    std::vector<float> out(2 * 1024);
    for (int i = 0; i < 5; ++i) mixer.Render(out.data(), 1024);
    EXPECT_TRUE(mixer.IsVoiceActive(0));
    EXPECT_NEAR(out[2 * 1000], 0.25f, 1e-5);
    EXPECT_EQ(gen->made, 5 * 1024);
    mixer.Stop(0);
    mixer.Render(out.data(), 1024);
    EXPECT_FALSE(mixer.IsVoiceActive(0));
    EXPECT_EQ(out[2 * 1000], 0.0f);
}
