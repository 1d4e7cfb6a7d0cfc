#include "platform/audio/sound_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

using Platform::SoundBank;

namespace {

struct Expected {
    const char* name;
    double minSeconds;
    double maxSeconds;
    bool loop;
};

const Expected kSounds[] = {
    {"engine", 0.5, 4.0, true},       {"skid", 0.5, 4.0, true},      {"ambient_city", 20.0, 40.0, true},
    {"alarm", 1.5, 3.0, true},       {"success", 0.5, 2.0, false},  {"failure", 0.5, 2.5, false},
    {"coin", 0.1, 1.0, false},        {"click", 0.01, 0.1, false},   {"collision", 0.2, 1.5, false},
    {"horn", 0.3, 2.0, true},        {"impact", 0.2, 1.0, false},   {"touch", 0.2, 1.0, false},
    {"music_garage", 15.0, 40.0, true}, {"music_drive", 15.0, 40.0, true},
    {"sensor_beep", 0.03, 0.2, false}, {"sensor_tone", 0.2, 1.0, true},
};

void PrintTo(const Expected& e, std::ostream* os) { *os << e.name; }

double Rms(const std::vector<float>& s) {
    double sum = 0.0;
    for (float x : s) sum += double(x) * x;
    return std::sqrt(sum / double(s.size()));
}

}  // namespace

class SoundBankSound : public ::testing::TestWithParam<Expected> {};

TEST_P(SoundBankSound, HasSensibleLengthAndAudibleFiniteSamples) {
    const Expected& e = GetParam();
    auto clip = SoundBank::Get(e.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), e.name);
    EXPECT_EQ(clip->SampleRate(), SoundBank::SampleRate);
    EXPECT_GE(clip->Length(), e.minSeconds);
    EXPECT_LE(clip->Length(), e.maxSeconds);
    EXPECT_EQ(SoundBank::IsLoop(e.name), e.loop);
    // A silent run takes the length from the table without making the sound: the recipe must make
    // exactly that many frames.
    EXPECT_EQ(SoundBank::Generate(e.name)->FrameCount(), SoundBank::Frames(e.name)) << "the table's length";
    EXPECT_EQ(clip->FrameCount(), SoundBank::Frames(e.name));
    const auto& s = clip->Samples();
    for (float x : s) {
        ASSERT_TRUE(std::isfinite(x));
        ASSERT_LE(std::fabs(x), 1.0f);
    }
    EXPECT_GT(Rms(s), 0.02) << "too quiet to hear";
}

TEST_P(SoundBankSound, LoopsJoinWithoutAClickAndOneShotsStartAndEndSilent) {
    const Expected& e = GetParam();
    const auto& s = SoundBank::Get(e.name)->Samples();
    if (e.loop) {
        // The step across the seam must look like any step inside the clip.
        std::vector<float> steps;
        for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
        std::sort(steps.begin(), steps.end());
        const float p99 = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::fabs(s.front() - s.back()), std::max(p99, 0.01f));
    } else {
        EXPECT_LT(std::fabs(s.front()), 0.02f);
        EXPECT_LT(std::fabs(s.back()), 0.02f);
    }
}

TEST_P(SoundBankSound, IsTheSameEveryTimeItIsMade) {
    auto a = SoundBank::Generate(GetParam().name);
    auto b = SoundBank::Generate(GetParam().name);
    EXPECT_EQ(a->Samples(), b->Samples());
}

INSTANTIATE_TEST_SUITE_P(All, SoundBankSound, ::testing::ValuesIn(kSounds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundBank, ListsExactlyTheGameSoundsAndCachesThem) {
    EXPECT_EQ(SoundBank::Entries().size(), std::size(kSounds));
    for (const auto& e : SoundBank::Entries()) EXPECT_NE(SoundBank::Get(e.name), nullptr) << e.name;
    EXPECT_EQ(SoundBank::Get("coin"), SoundBank::Get("coin"));
}

TEST(SoundBank, UnknownNameGivesNothing) {
    EXPECT_EQ(SoundBank::Get("trumpet"), nullptr);
    EXPECT_EQ(SoundBank::Get(""), nullptr);
    EXPECT_FALSE(SoundBank::IsLoop("trumpet"));
}

// A silent run's clips are made when first read, the same samples as made at once.
TEST(SoundBankDeferred, AClipMadeOnFirstReadHasItsLengthFirstAndTheSameSamples) {
    SoundBank::SetDeferred(true);
    auto clip = SoundBank::Get("sensor_beep");
    SoundBank::SetDeferred(false);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->FrameCount(), SoundBank::Frames("sensor_beep"));
    EXPECT_EQ(clip->Samples(), SoundBank::Generate("sensor_beep")->Samples());
    EXPECT_EQ(SoundBank::Frames("no_such_sound"), 0u);
}

// The mechanism under the bank's deferral (the bank's own cache may already hold a made clip when
// other tests ran first in this process): the length is there before the samples, which are made
// once, on the first read.
TEST(SoundBankDeferred, ADeferredClipKnowsItsLengthFirstAndMakesItsSamplesOnce) {
    const auto made = SoundBank::Generate("sensor_beep");
    ASSERT_NE(made, nullptr);
    int calls = 0;
    const AudioClip clip("sensor_beep", made->FrameCount(), SoundBank::SampleRate, [&] {
        ++calls;
        return made->Samples();
    });
    EXPECT_EQ(clip.FrameCount(), made->FrameCount());
    EXPECT_DOUBLE_EQ(clip.Length(), made->Length());
    EXPECT_EQ(calls, 0) << "the length alone makes no samples";
    EXPECT_EQ(clip.Samples(), made->Samples());
    EXPECT_EQ(clip.Samples().size(), made->Samples().size());
    EXPECT_EQ(calls, 1);
}
