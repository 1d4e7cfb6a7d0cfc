#include "platform/audio/sound_recipes.h"

#include <cmath>
#include <map>
#include <tuple>

#include "platform/audio/engine_sound.h"
#include "platform/audio/sound_synth.h"

namespace Platform {
namespace {

using S = SoundSynth;
constexpr double TwoPi = 2.0 * S::Pi;

// Filtered noise, `frames` long after cross-fading the seam, normalised to 1.
template <typename Filter>
std::vector<float> LoopedNoise(std::size_t frames, int rate, std::uint32_t seed, Filter filter) {
    S::Noise noise(seed);
    const std::size_t fade = S::Frames(0.08, rate);
    // Warm the filters up first so the loop does not start from a settled zero.
    for (std::size_t i = 0; i < fade; ++i) filter(noise.Next());
    std::vector<float> stream(frames + fade);
    for (float& s : stream) s = filter(noise.Next());
    std::vector<float> loop = S::SeamlessLoop(stream, frames);
    S::Normalize(loop, 1.0f);
    return loop;
}

// A little arranger for the music: notes are written into a loop of whole bars,
// and whatever rings past the loop's end wraps round to its start, so the loop
// joins without a seam. Oscillators read one-cycle tables (cheap, band-limited).
class Loop {
public:
    Loop(int rate, double bpm, int bars)
        : _rate(rate), _beat(60.0 / bpm), _out(S::Frames(bars * 4 * 60.0 / bpm, rate)) {}

    struct Table {
        static constexpr std::size_t Size = 2048;  // a power of two: the index wraps by a mask
        std::vector<float> cycle;
        explicit Table(const std::vector<double>& amps) : cycle(Size + 1) {
            for (std::size_t i = 0; i < Size; ++i)
                cycle[i] = float(S::Harmonics(TwoPi * double(i) / double(Size), amps));
            cycle[Size] = cycle[0];  // the next sample after the last, so a lookup never wraps
        }
        float At(double phase) const {  // phase in cycles, within [0, 1)
            const double x = phase * double(Size);
            const auto i = std::size_t(x) & (Size - 1);
            const float f = float(x - std::floor(x));
            return cycle[i] + (cycle[i + 1] - cycle[i]) * f;
        }
    };

    static double Hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

    // A note: `beats` long from `beat`, with an attack and an exponential decay
    // (decay 0: held) and a release after its length. The music is made while
    // a scene loads, so a note played again (the same chord in a later bar) is
    // copied from its first rendering, and the loop keeps to adds and
    // multiplies: the phase and the decay advance by a constant step a frame.
    void Note(const Table& t, int midi, double beat, double beats, double gain, double attack, double decay,
              double release, double detune = 0.0) {
        const std::vector<float>& samples = Rendered(t, midi, beats, gain, attack, decay, release, detune);
        std::size_t at = S::Frames(beat * _beat, _rate) % _out.size();
        for (const float v : samples) {
            _out[at] += v;
            if (++at == _out.size()) at = 0;
        }
    }

    void Kick(double beat, double gain) {
        const std::size_t start = S::Frames(beat * _beat, _rate), n = S::Frames(0.35, _rate);
        double phase = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double t = double(i) / _rate;
            phase += (48.0 + 90.0 * std::exp(-t / 0.03)) / _rate;
            Add(start + i, float(gain * std::sin(TwoPi * phase) * std::exp(-t / 0.12) * std::min(1.0, t / 0.002)));
        }
    }

    // Noise hits: a hat (bright, short) or a snare (mid, longer).
    void Hit(double beat, double gain, double lowHz, double highHz, double decay, std::uint32_t seed) {
        S::Noise noise(seed);
        S::LowPass top(highHz, _rate), low(lowHz, _rate);
        const std::size_t start = S::Frames(beat * _beat, _rate), n = S::Frames(decay * 6, _rate);
        for (std::size_t i = 0; i < n; ++i) {
            const double t = double(i) / _rate;
            const float w = noise.Next();
            const float band = top.Step(w) - low.Step(w);
            Add(start + i, float(gain * band * std::exp(-t / decay) * std::min(1.0, t / 0.001)));
        }
    }

    std::vector<float> Done(float peak) {
        S::Normalize(_out, peak);
        return std::move(_out);
    }

private:
    using NoteKey = std::tuple<const Table*, int, double, double, double, double, double, double>;

    const std::vector<float>& Rendered(const Table& t, int midi, double beats, double gain, double attack, double decay,
                                       double release, double detune) {
        const NoteKey key{&t, midi, beats, gain, attack, decay, release, detune};
        if (auto it = _notes.find(key); it != _notes.end()) return it->second;
        const double f = Hz(midi) * (1.0 + detune);
        const double held = beats * _beat;
        const double dt = 1.0 / _rate, step = f * dt;
        const double fall = decay > 0 ? std::exp(-dt / decay) : 1.0;
        std::vector<float> out(S::Frames(held + release, _rate));
        double phase = 0.0, decayed = 1.0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double tt = double(i) * dt;
            double env = decayed;
            if (tt < attack) env *= tt / attack;
            if (tt > held) env *= std::max(0.0, 1.0 - (tt - held) / release);
            out[i] = float(gain * env * t.At(phase));
            phase += step;
            if (phase >= 1.0) phase -= std::floor(phase);
            decayed *= fall;
        }
        return _notes.emplace(key, std::move(out)).first->second;
    }

    void Add(std::size_t at, float v) { _out[at % _out.size()] += v; }
    int _rate;
    double _beat;
    std::vector<float> _out;
    std::map<NoteKey, std::vector<float>> _notes;
};

}  // namespace

std::vector<float> SoundRecipes::Engine(int rate) {
    // The same engine the cars make while they drive, at idle, looped.
    EngineSound engine(EngineCharacter{});
    const std::size_t n = S::Frames(2.0, rate), fade = S::Frames(0.08, rate);
    std::vector<float> warm(S::Frames(0.3, rate));
    engine.Generate(warm.data(), int(warm.size()), rate);
    std::vector<float> stream(n + fade);
    engine.Generate(stream.data(), int(stream.size()), rate);
    std::vector<float> out = S::SeamlessLoop(stream, n);
    S::Normalize(out, 0.7f);
    return out;
}

std::vector<float> SoundRecipes::Skid(int rate) {
    const std::size_t n = S::Frames(1.5, rate);
    S::LowPass low(600.0, rate), top(3500.0, rate);
    auto hiss = LoopedNoise(n, rate, 0x5C1Du, [&](float x) { return top.Step(x - low.Step(x)); });
    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        // 1100 Hz with a 6 Hz warble and a 2 Hz swell: whole cycles in 1.5 s.
        const double squeal = std::sin(TwoPi * 1100.0 * t + 2.5 * std::sin(TwoPi * 6.0 * t));
        const double swell = 0.6 + 0.4 * std::sin(TwoPi * 2.0 * t);
        out[i] = float(0.7 * hiss[i] + 0.6 * squeal * swell);
    }
    S::Normalize(out, 0.6f);
    return out;
}

std::vector<float> SoundRecipes::AmbientCity(int rate) {
    // 29 s of the town, so its repeat is not heard: a traffic bed whose swell
    // wanders (three slow sways that share no period), distant cars passing at
    // uneven times, and a faint hum.
    const double length = 29.0;
    const std::size_t n = S::Frames(length, rate);
    S::LowPass r1(180.0, rate), r2(180.0, rate), hHigh(1500.0, rate), hLow(400.0, rate);
    auto bed = LoopedNoise(n, rate, 0xC17Bu, [&](float x) {
        const float rumble = r2.Step(r1.Step(x)) * 6.0f;
        const float traffic = hHigh.Step(x) - hLow.Step(x);
        return rumble + 0.5f * traffic;
    });
    std::vector<float> out(n);
    // Whole cycles in the loop's length: 3, 5 and 7 over 29 s.
    const double loopTurn = TwoPi / length / rate, hertz = TwoPi / rate;
    S::Sine sway3(3.0 * loopTurn, 0.0), sway5(5.0 * loopTurn, 1.3), sway7(7.0 * loopTurn, 2.1);
    S::Sine hum55(55.0 * hertz, 0.0), hum110(110.0 * hertz, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        const double swell = 1.0 + 0.12 * sway3.Next() + 0.08 * sway5.Next() + 0.05 * sway7.Next();
        const double hum = 0.12 * hum55.Next() + 0.06 * hum110.Next();
        out[i] = float(0.8 * bed[i] * swell + hum);
    }
    // A car going by now and then: a swelling, falling band of noise.
    S::Noise noise(0xCA25u);
    const double passes[][3] = {
        {2.3, 3.5, 0.5}, {8.9, 4.2, 0.35}, {13.1, 2.8, 0.6}, {19.6, 5.0, 0.3}, {24.4, 3.1, 0.45}};
    for (const auto& p : passes) {
        S::LowPass top(2200.0, rate), low(300.0, rate);
        const std::size_t start = S::Frames(p[0], rate), len = S::Frames(p[1], rate);
        S::Sine arch(S::Pi / double(len), 0.0);
        for (std::size_t i = 0; i < len; ++i) {
            const float w = noise.Next();
            const double rise = arch.Next(), env = rise * rise;
            out[(start + i) % n] += float(p[2] * 1.6 * (top.Step(w) - low.Step(w)) * env);
        }
    }
    S::Normalize(out, 0.35f);
    return out;
}

std::vector<float> SoundRecipes::Alarm(int rate) {
    // A loop: eight quarter-second tones, 1750 whole cycles, so it repeats
    // without a seam for as long as the alarm runs.
    const double length = 2.0;
    const double segment = 0.25;
    const double glide = 0.008;
    const std::size_t n = S::Frames(length, rate);
    const std::vector<double> square{1.0, 0.0, 0.33, 0.0, 0.2};
    std::vector<float> out(n);
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        const int k = int(t / segment);
        const double into = t - k * segment;
        const double now = (k % 2 == 0) ? 1000.0 : 750.0;
        const double before = (k % 2 == 0) ? 750.0 : 1000.0;
        // Phase runs on across tone changes and the pitch glides briefly: no clicks.
        const double f = into < glide ? before + (now - before) * into / glide : now;
        phase = std::fmod(phase + TwoPi * f / rate, TwoPi);
        out[i] = float(S::Harmonics(phase, square));
    }
    S::Normalize(out, 0.7f);
    return out;
}

std::vector<float> SoundRecipes::Success(int rate) {
    const double length = 1.0;
    const double notes[] = {523.25, 659.25, 783.99, 1046.50};  // C E G C
    const std::vector<double> bell{1.0, 0.35, 0.12};
    const std::size_t n = S::Frames(length, rate);
    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        double s = 0.0;
        for (int k = 0; k < 4; ++k) {
            const double tt = t - 0.1 * k;
            if (tt < 0.0) continue;
            const double decay = k == 3 ? 0.3 : 0.15;
            s += std::min(1.0, tt / 0.004) * std::exp(-tt / decay) * S::Harmonics(TwoPi * notes[k] * tt, bell);
        }
        out[i] = float(s * S::AttackRelease(t, length, 0.0, 0.08));
    }
    S::Normalize(out, 0.7f);
    return out;
}

std::vector<float> SoundRecipes::Failure(int rate) {
    const double notes[] = {392.00, 369.99, 349.23, 329.63};  // G F# F E, sliding down
    const double starts[] = {0.0, 0.3, 0.6, 0.9};
    const double length = 1.5;
    const std::vector<double> brass{1.0, 0.2, -0.11, 0.0, 0.04};
    const std::size_t n = S::Frames(length, rate);
    std::vector<float> out(n);
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        const int k = t >= starts[3] ? 3 : t >= starts[2] ? 2 : t >= starts[1] ? 1 : 0;
        const double tt = t - starts[k];
        const double segment = (k == 3 ? length : starts[k + 1]) - starts[k];
        double f = notes[k];
        if (k == 3) f *= (1.0 - 0.06 * tt / segment) * (1.0 + 0.015 * std::sin(TwoPi * 5.0 * tt));
        phase = std::fmod(phase + TwoPi * f / rate, TwoPi);
        out[i] = float(S::Harmonics(phase, brass) * S::AttackRelease(tt, segment, 0.01, 0.05));
    }
    S::Normalize(out, 0.7f);
    return out;
}

std::vector<float> SoundRecipes::Coin(int rate) {
    const double length = 0.45;
    const double jump = 0.07;
    const std::vector<double> bright{1.0, 0.0, 0.3, 0.0, 0.15};
    const std::size_t n = S::Frames(length, rate);
    std::vector<float> out(n);
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        const double f = t < jump ? 987.77 : 1318.51;  // B5 then E6
        phase = std::fmod(phase + TwoPi * f / rate, TwoPi);
        const double decay = t < jump ? 1.0 : std::exp(-(t - jump) / 0.12);
        out[i] = float(S::Harmonics(phase, bright) * decay * S::AttackRelease(t, length, 0.002, 0.03));
    }
    S::Normalize(out, 0.6f);
    return out;
}

std::vector<float> SoundRecipes::Click(int rate) {
    const double length = 0.035;
    const std::size_t n = S::Frames(length, rate);
    S::Noise noise(0xC11Cu);
    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        const double tick = std::sin(TwoPi * 2400.0 * t) * std::exp(-t / 0.004);
        const double snap = 0.5 * noise.Next() * std::exp(-t / 0.0015);
        out[i] = float((tick + snap) * S::AttackRelease(t, length, 0.0003, 0.005));
    }
    S::Normalize(out, 0.5f);
    return out;
}

std::vector<float> SoundRecipes::Collision(int rate) {
    const double length = 0.6;
    const std::size_t n = S::Frames(length, rate);
    S::Noise noise(0xB0A7u);
    S::LowPass lp(800.0, rate);
    std::vector<float> out(n);
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        const double f = 45.0 + 55.0 * std::exp(-t / 0.06);  // the body's pitch sags as it settles
        phase = std::fmod(phase + TwoPi * f / rate, TwoPi);
        const double body = std::sin(phase) * std::exp(-t / 0.12);
        const double crunch = 1.5 * lp.Step(noise.Next()) * std::exp(-t / 0.03);
        out[i] = float((body + crunch) * S::AttackRelease(t, length, 0.001, 0.03));
    }
    S::Normalize(out, 0.9f);
    return out;
}

std::vector<float> SoundRecipes::Impact(int rate) {
    // Most of it where small speakers play: the panels ring at a few hundred
    // hertz and the crunch is kilohertz noise; the thud underneath gives weight.
    const double length = 0.55;
    const std::size_t n = S::Frames(length, rate);
    S::Noise noise(0x1A9Cu);
    S::LowPass crunchTop(5000.0, rate), crunchLow(900.0, rate), thudLp(250.0, rate);
    const double panels[][3] = {{310.0, 0.09, 0.9}, {540.0, 0.07, 0.7}, {870.0, 0.05, 0.55}, {1330.0, 0.035, 0.4},
                                {2150.0, 0.02, 0.25}};
    std::vector<float> out(n);
    double thudPhase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        const float w = noise.Next();
        const double crunch = (crunchTop.Step(w) - crunchLow.Step(w)) * (std::exp(-t / 0.035) + 0.25 * std::exp(-t / 0.12));
        double ring = 0.0;
        for (const auto& p : panels) ring += p[2] * std::sin(TwoPi * p[0] * t * (1.0 + 0.02 * std::exp(-t / 0.02))) * std::exp(-t / p[1]);
        const double f = 70.0 + 60.0 * std::exp(-t / 0.03);
        thudPhase = std::fmod(thudPhase + TwoPi * f / rate, TwoPi);
        const double thud = std::sin(thudPhase) * std::exp(-t / 0.07) + 0.6 * thudLp.Step(w) * std::exp(-t / 0.05);
        // Saturated a little: a dense crunch, not one spike.
        out[i] = float(std::tanh(2.2 * (2.2 * crunch + 0.55 * ring + 0.5 * thud)) * S::AttackRelease(t, length, 0.0015, 0.06));
    }
    S::Normalize(out, 0.9f);
    return out;
}

std::vector<float> SoundRecipes::Touch(int rate) {
    const double length = 0.34;
    const std::vector<double> buzz{1.0, 0.5, 0.33, 0.25, 0.2, 0.16};
    const std::size_t n = S::Frames(length, rate);
    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        const double first = S::AttackRelease(t, 0.14, 0.004, 0.02);
        const double second = S::AttackRelease(t - 0.18, 0.16, 0.004, 0.03);
        const double f = t < 0.16 ? 233.08 : 220.0;  // B flat, then A: "uh-oh"
        out[i] = float(S::Harmonics(TwoPi * f * t, buzz) * (first + second));
    }
    S::Normalize(out, 0.6f);
    return out;
}

std::vector<float> SoundRecipes::MusicGarage(int rate) {
    // 100 bpm, A minor: Am7, Fmaj7, C, G, twice; a plucked arpeggio over a
    // warm pad, a round bass and a light kit.
    Loop song(rate, 100.0, 8);
    const Loop::Table pad({1.0, 0.45, 0.25, 0.14, 0.08, 0.05}), bass({1.0, 0.35, 0.1}),
        pluck({1.0, 0.5, 0.3, 0.18, 0.1, 0.06, 0.04});
    const int chords[4][4] = {{57, 60, 64, 67}, {53, 57, 60, 64}, {48, 55, 60, 64}, {55, 59, 62, 67}};
    const int roots[4] = {33, 29, 36, 31};
    const int arp[8] = {0, 2, 1, 3, 2, 1, 3, 2};
    for (int bar = 0; bar < 8; ++bar) {
        const int c = bar % 4;
        const double b0 = bar * 4.0;
        for (int k = 0; k < 4; ++k) {
            song.Note(pad, chords[c][k], b0, 4.0, 0.05, 0.25, 0.0, 0.6, -0.003);
            song.Note(pad, chords[c][k], b0, 4.0, 0.05, 0.25, 0.0, 0.6, 0.003);
        }
        for (double b : {0.0, 1.5, 2.0, 3.5})
            song.Note(bass, roots[c] + 12, b0 + b, b == 0.0 || b == 2.0 ? 1.4 : 0.45, 0.34, 0.005, 0.5, 0.08);
        for (int e = 0; e < 8; ++e) {
            // The second half of the tune climbs an octave in its last two bars.
            const int up = bar >= 6 && e >= 4 ? 12 : 0;
            song.Note(pluck, chords[c][arp[e]] + 12 + up, b0 + 0.5 * e, 0.45, 0.16, 0.003, 0.22, 0.05);
        }
        song.Kick(b0, 0.5);
        song.Kick(b0 + 2.0, 0.45);
        song.Hit(b0 + 1.0, 0.22, 900, 5000, 0.06, 0x5A0u + bar);
        song.Hit(b0 + 3.0, 0.22, 900, 5000, 0.06, 0x5B0u + bar);
        for (int e = 0; e < 8; ++e) song.Hit(b0 + 0.5 * e, e % 2 ? 0.07 : 0.1, 6000, 14000, 0.02, 0x4A7u + bar * 8 + e);
    }
    return song.Done(0.7f);
}

std::vector<float> SoundRecipes::MusicDrive(int rate) {
    // 92 bpm, D minor: Dm7, Bbmaj7, F, C; a soft pad, a pulsing bass and a
    // sparse kit, kept out of the engine's way (no lead).
    Loop song(rate, 92.0, 8);
    const Loop::Table pad({1.0, 0.3, 0.12, 0.05}), bass({1.0, 0.25});
    const int chords[4][4] = {{62, 65, 69, 72}, {58, 62, 65, 69}, {53, 60, 65, 69}, {55, 60, 64, 67}};
    const int roots[4] = {38, 34, 41, 36};
    for (int bar = 0; bar < 8; ++bar) {
        const int c = bar % 4;
        const double b0 = bar * 4.0;
        for (int k = 0; k < 4; ++k) song.Note(pad, chords[c][k], b0, 4.0, 0.05, 0.5, 0.0, 0.8, (k % 2 ? 1 : -1) * 0.002);
        for (int e = 0; e < 8; ++e) song.Note(bass, roots[c], b0 + 0.5 * e, 0.4, e % 2 ? 0.16 : 0.24, 0.005, 0.25, 0.05);
        song.Kick(b0, 0.35);
        song.Kick(b0 + 2.5, 0.25);
        song.Hit(b0 + 2.0, 0.12, 900, 4500, 0.07, 0x6A0u + bar);
        for (int q = 0; q < 4; ++q) song.Hit(b0 + q + 0.5, 0.06, 6000, 14000, 0.025, 0x6B0u + bar * 4 + q);
    }
    return song.Done(0.6f);
}

std::vector<float> SoundRecipes::Horn(int rate) {
    // A loop held as long as the horn is: two reedy tones a third apart, whole
    // cycles in its second (415 and 494), so it repeats without a seam.
    const double length = 1.0;
    std::vector<double> saw;
    for (int k = 1; k <= 10; ++k) saw.push_back(1.0 / k);
    const std::size_t n = S::Frames(length, rate);
    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        // Started apart in phase, so the two saws' steep edges never meet.
        const double s = S::Harmonics(TwoPi * (415.0 * t + 0.3), saw) + S::Harmonics(TwoPi * (494.0 * t + 0.7), saw);
        out[i] = float(s);
    }
    // Soften the buzz the same all round the loop: a low-pass run twice round, the second pass kept.
    S::LowPass lp(2500.0, rate);
    for (float s : out) lp.Step(s);
    for (float& s : out) s = lp.Step(s);
    S::Normalize(out, 0.7f);
    return out;
}

// The parking sensor: a clean high tone (1800 Hz with a little of its third),
// short and soft-edged as a beep, and as a loop of whole cycles for the steady tone.
std::vector<float> SoundRecipes::SensorBeep(int rate) {
    const double length = 0.075;
    const std::vector<double> tone{1.0, 0.0, 0.12};
    const std::size_t n = S::Frames(length, rate);
    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        out[i] = float(S::Harmonics(TwoPi * 1800.0 * t, tone) * S::AttackRelease(t, length, 0.004, 0.012));
    }
    S::Normalize(out, 0.5f);
    return out;
}

std::vector<float> SoundRecipes::SensorTone(int rate) {
    const double length = 0.5;  // 900 whole cycles
    const std::vector<double> tone{1.0, 0.0, 0.12};
    const std::size_t n = S::Frames(length, rate);
    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i) out[i] = float(S::Harmonics(TwoPi * 1800.0 * double(i) / rate, tone));
    S::Normalize(out, 0.5f);
    return out;
}

}  // namespace Platform
