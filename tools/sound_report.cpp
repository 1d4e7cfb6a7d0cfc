// Measures the game's recorded sound (--audio-out) for the developer:
//   torvik-sound-report levels FILE.wav [FROM TO]     peak, RMS, A-weighted and >200 Hz levels (dBFS)
//   torvik-sound-report peaks FILE.wav FROM TO [N]     the N strongest spectral peaks
//   torvik-sound-report spectrogram FILE.wav OUT.png   a picture: time across, 0-4 kHz up, level as colour
//   torvik-sound-report mix                            each of the game's sounds through the mixer at its bus
//                                                      level and the volume its scene or car gives it: a table
#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/engine_sound.h"
#include "platform/audio/sound_bank.h"
#include "support/wav_analysis.h"

using namespace TestSupport;

namespace {

int PrintLevels(const Wav& w, double from, double to) {
    const auto l = Measure(w.Slice(from, to), w.rate);
    std::printf("%.2f-%.2f s: peak %.1f, RMS %.1f, A-weighted %.1f, above 200 Hz %.1f dBFS; below 100 Hz %.0f %%, "
                "above 200 Hz %.0f %% of the power; centroid %.0f Hz\n",
                from, to, l.peakDb, l.rmsDb, l.aWeightedDb, l.above200Db, 100 * l.shareBelow100, 100 * l.shareAbove200,
                l.centroidHz);
    return 0;
}

int Peaks(const Wav& w, double from, double to, int count) {
    const std::size_t size = 8192;
    const auto bins = PowerSpectrum(w.Slice(from, to), size);
    std::vector<std::pair<double, double>> found;  // level, Hz
    for (std::size_t k = 2; k + 2 < bins.size(); ++k)
        if (bins[k] > bins[k - 1] && bins[k] >= bins[k + 1] && bins[k] > bins[k - 2] && bins[k] >= bins[k + 2])
            found.push_back({bins[k - 1] + bins[k] + bins[k + 1], double(k) * w.rate / double(size)});
    std::sort(found.rbegin(), found.rend());
    for (int i = 0; i < count && i < int(found.size()); ++i)
        std::printf("%7.1f Hz  %6.1f dB\n", found[std::size_t(i)].second, Db(found[std::size_t(i)].first));
    return 0;
}

// Colour for a level from -90 (black) to -10 dBFS (white), through blue, red and yellow.
void Colour(double db, unsigned char* px) {
    const double t = std::clamp((db + 90.0) / 80.0, 0.0, 1.0);
    const double stops[][3] = {{0, 0, 0}, {20, 20, 120}, {160, 30, 120}, {240, 120, 20}, {255, 240, 160}, {255, 255, 255}};
    const double x = t * 5.0;
    const int i = std::min(4, int(x));
    const double f = x - i;
    for (int c = 0; c < 3; ++c) px[c] = (unsigned char)(stops[i][c] + (stops[i + 1][c] - stops[i][c]) * f);
}

int Spectrogram(const Wav& w, const std::string& out) {
    const int width = 960, height = 320;
    const std::size_t size = 2048;
    const double maxHz = 4000.0;
    std::vector<unsigned char> img(std::size_t(width) * height * 3);
    for (int x = 0; x < width; ++x) {
        const double t = w.Seconds() * x / width;
        const auto slice = w.Slice(t, t + double(size) / w.rate + 1e-6);
        const auto bins = PowerSpectrum(slice, size);
        for (int y = 0; y < height; ++y) {
            const double hz = maxHz * (height - 1 - y) / height;
            const auto k = std::size_t(hz * double(size) / w.rate);
            Colour(Db(bins[std::min(k, bins.size() - 1)]), &img[(std::size_t(y) * width + x) * 3]);
        }
    }
    // Faint lines every kilohertz.
    for (int khz = 1; khz < 4; ++khz) {
        const int y = height - 1 - int(khz * 1000.0 / maxHz * height);
        for (int x = 0; x < width; x += 4)
            for (int c = 0; c < 3; ++c) img[(std::size_t(y) * width + x) * 3 + c] = 200;
    }
    if (!stbi_write_png(out.c_str(), width, height, 3, img.data(), width * 3)) {
        std::fprintf(stderr, "cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("wrote %s (%.1f s, 0-4 kHz)\n", out.c_str(), w.Seconds());
    return 0;
}

// What each sound is played at in the game: its source's volume in the scene or
// files (assets/scenes/*.json, scripts/gen-levels.py, gen-cars.py)
// or in code (VehicleAudio, the UI's click); the car's sounds as heard from the
// follow camera, within their full-level distance. Keep in step with the data.
struct MixCase {
    const char* what;
    const char* clip;  // empty: the saloon's engine
    Platform::AudioBus bus;
    float volume, pitch;
    double seconds;    // loops: how long to listen
    float revs = 0, load = 0;
};

int Mix() {
    using Platform::AudioBus;
    const int rate = 48000;
    const MixCase cases[] = {
        {"engine, idle (saloon)", "", AudioBus::Engine, 0.8f, 1, 4, 0.0f, 0.0f},
        {"engine, full throttle near the limit", "", AudioBus::Engine, 1.0f, 1, 4, 0.85f, 1.0f},
        {"engine, off the throttle at high revs", "", AudioBus::Engine, 0.8f + 0.2f * 0.55f * 0.85f, 1, 4, 0.85f, 0.0f},
        {"skid, full slide", "skid", AudioBus::Effects, 0.8f, 1.08f, 4},
        {"impact at 2 m/s (a touch)", "impact", AudioBus::Effects, 0.12f + 0.88f * 0.5f, 1.04f, 0},
        {"impact at 8 m/s", "impact", AudioBus::Effects, 1.0f, 0.92f, 0},
        {"counted touch", "touch", AudioBus::Effects, 0.7f, 1, 0},
        {"car alarm (within 4 m)", "alarm", AudioBus::Effects, 0.35f, 1, 4},
        {"horn", "horn", AudioBus::Effects, 0.6f, 1, 2},
        {"level won", "success", AudioBus::Effects, 1.0f, 1, 0},
        {"level failed", "failure", AudioBus::Effects, 1.0f, 1, 0},
        {"coin", "coin", AudioBus::Effects, 0.5f, 1, 0},
        {"UI click", "click", AudioBus::Interface, 1.0f, 1, 0},
        {"garage theme (music at 0.8)", "music_garage", AudioBus::Music, 1.0f * 0.8f, 1, 19.2},
        {"driving loop (music at 0.8)", "music_drive", AudioBus::Music, 0.55f * 0.8f, 1, 20.8},
        {"town ambience", "ambient_city", AudioBus::Ambience, 0.6f, 1, 29},
    };
    std::printf("| sound | bus | peak | RMS | A-weighted | above 200 Hz |\n|---|---|---|---|---|---|\n");
    for (const MixCase& c : cases) {
        Platform::AudioMixer mixer(rate, 4);
        for (int b = 0; b < Platform::AudioBusCount; ++b)
            mixer.SetBusVolume(AudioBus(b), Platform::AudioSystem::MixLevel(AudioBus(b)));
        Platform::VoiceSettings v;
        v.bus = c.bus;
        v.volume = c.volume;
        v.pitch = c.pitch;
        double seconds = c.seconds;
        if (*c.clip) {
            v.clip = Platform::SoundBank::Get(c.clip);
            v.loop = Platform::SoundBank::IsLoop(c.clip);
            if (seconds <= 0) seconds = v.clip->Length() / c.pitch;
        } else {
            auto engine = std::make_shared<Platform::EngineSound>(Platform::EngineCharacter{4, 26.5f, 1.0f, 0.18f, 0.25f});
            engine->SetPitch(1.0f + 7.0f * c.revs);
            engine->SetLoad(c.load);
            v.generator = engine;
        }
        std::vector<float> settle(2 * 2048);
        mixer.Render(settle.data(), 2048);  // the buses at their levels before the sound starts
        mixer.Start(0, v);
        std::vector<float> out(std::size_t(seconds * rate) * 2);
        const std::size_t warm = c.clip[0] ? 0 : std::size_t(rate / 2);  // the engine settles at its revs first
        std::vector<float> skip(warm * 2 + 2);
        if (warm) mixer.Render(skip.data(), int(warm));
        mixer.Render(out.data(), int(out.size() / 2));
        std::vector<float> mono(out.size() / 2);
        for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5f * (out[2 * i] + out[2 * i + 1]);
        // Loops over their length; one-shots over their loudest fifth of a second, as they are heard.
        const bool loop = !c.clip[0] || Platform::SoundBank::IsLoop(c.clip);
        const auto l = Measure(loop ? mono : Loudest(mono, rate, 0.2), rate);
        std::printf("| %s | %s | %.1f | %.1f | %.1f | %.1f |\n", c.what, std::string(Platform::AudioBusName(c.bus)).c_str(),
                    l.peakDb, l.rmsDb, l.aWeightedDb, l.above200Db);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "mix") return Mix();
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s levels|peaks|spectrogram FILE.wav ...\n", argv[0]);
        return 2;
    }
    const std::string verb = argv[1];
    Wav w;
    std::string error;
    if (!ReadWav(argv[2], w, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (verb == "levels") return PrintLevels(w, argc > 4 ? std::atof(argv[3]) : 0.0, argc > 4 ? std::atof(argv[4]) : w.Seconds());
    if (verb == "peaks" && argc > 4) return Peaks(w, std::atof(argv[3]), std::atof(argv[4]), argc > 5 ? std::atoi(argv[5]) : 12);
    if (verb == "spectrogram" && argc > 3) return Spectrogram(w, argv[3]);
    std::fprintf(stderr, "usage: %s levels|peaks|spectrogram FILE.wav ...\n", argv[0]);
    return 2;
}
