// The generated engine: where its energy is, how it follows revs and load, and
// how the cars differ.
#include "platform/audio/engine_sound.h"
#include "platform/audio/sound_bank.h"

#include <gtest/gtest.h>

#include <cmath>


#include "support/wav_analysis.h"

using namespace Platform;
using TestSupport::Measure;

namespace {

constexpr int kRate = 48000;

std::vector<float> Render(EngineCharacter c, float pitch, float load, double seconds = 2.0) {
    EngineSound e(c);
    e.SetPitch(pitch);
    e.SetLoad(load);
    std::vector<float> warm(kRate / 2);
    e.Generate(warm.data(), int(warm.size()), kRate);  // settled at the revs
    std::vector<float> out(std::size_t(seconds * kRate));
    for (std::size_t at = 0; at < out.size(); at += 512)
        e.Generate(out.data() + at, int(std::min<std::size_t>(512, out.size() - at)), kRate);
    return out;
}

}  // namespace

TEST(EngineSound, PitchFollowsTheRevsAndTheLoadMakesItLouderAndBrighter) {
    const auto idle = Measure(Render({}, 1.0f, 0.0f), kRate);
    const auto offHigh = Measure(Render({}, 6.0f, 0.0f), kRate);
    const auto onHigh = Measure(Render({}, 6.0f, 1.0f), kRate);
    EXPECT_GT(idle.shareAbove200, 0.5) << "heard on small speakers at idle";
    EXPECT_GT(onHigh.rmsDb, offHigh.rmsDb + 4.0);
    EXPECT_GT(onHigh.centroidHz, offHigh.centroidHz);
    EXPECT_GT(offHigh.centroidHz, idle.centroidHz * 0.9);
    for (const auto* l : {&idle, &offHigh, &onHigh}) EXPECT_LT(l->peakDb, -0.5);
}

TEST(EngineSound, ItsLinesSitAtMultiplesOfTheFiringRate) {
    // At a steady 4× idle the spectrum's lines sit at multiples of the firing rate.
    const auto bins = TestSupport::PowerSpectrum(Render({}, 4.0f, 1.0f), 8192);
    const double firing = 27.0 * 4.0, binHz = double(kRate) / 8192;
    auto around = [&](double hz) {
        double p = 0;
        for (int d = -2; d <= 2; ++d) p += bins[std::size_t(std::lround(hz / binHz) + d)];
        return p;
    };
    const double onLine = around(2 * firing) + around(3 * firing) + around(4 * firing);
    const double between = around(2.5 * firing) + around(3.5 * firing) + around(4.5 * firing);
    EXPECT_GT(onLine, 10.0 * between);
}

TEST(EngineSound, SameCharacterSameSamples) {
    EXPECT_EQ(Render({}, 2.0f, 0.5f, 0.2), Render({}, 2.0f, 0.5f, 0.2));
}

// A hit is heard on small speakers: most of the impact's energy is above 200 Hz, and it starts without a crack.
TEST(ImpactSound, MostOfItsEnergyIsAbove200HzAndItStartsSoftly) {
    const auto clip = Platform::SoundBank::Get("impact");
    ASSERT_TRUE(clip);
    const auto& s = clip->Samples();
    const auto l = Measure(s, clip->SampleRate());
    EXPECT_GT(l.shareAbove200, 0.7);
    auto rms = [&](double from, double to) {
        double sum = 0;
        const auto a = std::size_t(from * clip->SampleRate()), b = std::size_t(to * clip->SampleRate());
        for (std::size_t i = a; i < b; ++i) sum += double(s[i]) * s[i];
        return std::sqrt(sum / double(b - a));
    };
    EXPECT_LT(std::fabs(s[0]), 0.01f);
    EXPECT_LT(rms(0.0, 0.0005), 0.5 * rms(0.002, 0.004)) << "it rises over its first 1.5 ms";
}
