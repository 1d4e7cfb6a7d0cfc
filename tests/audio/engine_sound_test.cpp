// The generated engine: where its energy is, how it follows revs and load, and
// how the cars differ.
#include "platform/audio/engine_sound.h"

#include <gtest/gtest.h>

#include <cstdio>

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

TEST(EngineSound, Survey) {
    for (auto [pitch, load] : {std::pair{1.0f, 0.0f}, {1.0f, 0.3f}, {3.0f, 1.0f}, {5.0f, 0.0f}, {8.0f, 1.0f}, {8.0f, 0.0f}}) {
        const auto l = Measure(Render({}, pitch, load), kRate);
        std::printf("pitch %.1f load %.1f: peak %.1f rms %.1f A %.1f >200 %.1f  share<100 %.3f >200 %.3f centroid %.0f\n",
                    pitch, load, l.peakDb, l.rmsDb, l.aWeightedDb, l.above200Db, l.shareBelow100, l.shareAbove200,
                    l.centroidHz);
    }
}
