#include "platform/audio/sound_recipes.h"

#include <cmath>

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
    const std::size_t n = S::Frames(4.0, rate);
    S::LowPass r1(180.0, rate), r2(180.0, rate), hHigh(1500.0, rate), hLow(400.0, rate);
    auto bed = LoopedNoise(n, rate, 0xC17Bu, [&](float x) {
        const float rumble = r2.Step(r1.Step(x)) * 6.0f;
        const float traffic = hHigh.Step(x) - hLow.Step(x);
        return rumble + 0.5f * traffic;
    });
    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        const double swell = 1.0 + 0.3 * std::sin(TwoPi * 0.5 * t);
        const double hum = 0.25 * std::sin(TwoPi * 55.0 * t) + 0.12 * std::sin(TwoPi * 110.0 * t) +
                           0.05 * std::sin(TwoPi * 165.0 * t);
        out[i] = float(0.8 * bed[i] * swell + hum);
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
        out[i] = float((2.2 * crunch + 0.55 * ring + 0.5 * thud) * S::AttackRelease(t, length, 0.0015, 0.06));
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

std::vector<float> SoundRecipes::Horn(int rate) {
    const double length = 0.8;
    std::vector<double> saw;
    for (int k = 1; k <= 10; ++k) saw.push_back(1.0 / k);
    const std::size_t n = S::Frames(length, rate);
    S::LowPass lp(2500.0, rate);
    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        const double s = S::Harmonics(TwoPi * 415.0 * t, saw) + S::Harmonics(TwoPi * 494.0 * t, saw);
        out[i] = float(lp.Step(float(s)) * S::AttackRelease(t, length, 0.015, 0.06));
    }
    S::Normalize(out, 0.7f);
    return out;
}

}  // namespace Platform
