/*
 * Writes each sound of the bank to a WAV file, loads it back and checks that name, rate and length
 * match, with samples equal up to a small tolerance. A second test checks that failing loads and
 * writes put the path in the error text. Both work in directories under the build tree, made on
 * demand.
 */
#include "platform/audio/wav_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/audio/sound_bank.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {
fs::path Dir(const char* name) {
    fs::path dir = fs::path(TORVIK_BINARY_DIR) / name;
    fs::create_directories(dir);
    return dir;
}
}  // namespace

// Also leaves every game sound in <build>/audio_dump/ for listening.
TEST(WavFile, EveryBankSoundSurvivesAWriteAndLoad) {
    const fs::path dir = Dir("audio_dump");
    for (const auto& entry : SoundBank::Entries()) {
        auto clip = SoundBank::Get(entry.name);
        const std::string path = (dir / (std::string(entry.name) + ".wav")).string();
        std::string error;
        ASSERT_TRUE(WavFile::Write(path, *clip, &error)) << error;
        auto back = WavFile::Load(path, &error);
        ASSERT_NE(back, nullptr) << error;
        EXPECT_EQ(back->Name(), entry.name);
        EXPECT_EQ(back->SampleRate(), clip->SampleRate());
        // Stops the test on a length mismatch, as the loop below indexes both clips by the
        // original's count.
        ASSERT_EQ(back->FrameCount(), clip->FrameCount());
        float worst = 0.0f;
        for (std::size_t i = 0; i < clip->FrameCount(); ++i)
            worst = std::max(worst, std::fabs(back->Samples()[i] - clip->Samples()[i]));
        EXPECT_LE(worst, 1.5f / 32767.0f) << entry.name;
    }
}

TEST(WavFile, BadFilesAreRefusedNamingTheFile) {
    const fs::path dir = Dir("audio_bad");
    const std::string garbage = (dir / "garbage.wav").string();
    // The temporary stream closes at the end of this statement, so the text is written out before
    // Load reads it.
    std::ofstream(garbage) << "this is not a sound";
    const std::string missing = (dir / "missing.wav").string();
    for (const std::string& path : {garbage, missing}) {
        std::string error;
        EXPECT_EQ(WavFile::Load(path, &error), nullptr);
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
    std::string error;
    // Nothing here creates no_such_dir, so the write must fail rather than make the folder.
    EXPECT_FALSE(WavFile::Write((dir / "no_such_dir" / "x.wav").string(), *SoundBank::Get("click"), &error));
    EXPECT_NE(error.find("no_such_dir"), std::string::npos) << error;
}
