#pragma once
// Reading the game's recorded sound (--audio-out) and measuring it: peak, RMS,
// A-weighted level and the level above a frequency, all in dB relative to full
// scale (a constant signal at ±1 is 0 dB). Levels are taken from averaged
// spectra (Hann-windowed blocks), so a band is just a sum of bins.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace TestSupport {

struct Wav {
    int rate = 0;
    int channels = 0;
    int format = 0;  // 1 PCM, 3 float
    int bits = 0;
    std::vector<float> mono;    // the channels averaged
    std::vector<float> left, right;
    double Seconds() const { return rate > 0 ? double(mono.size()) / rate : 0.0; }
    // The part from `from` to `to` seconds (clamped).
    std::vector<float> Slice(double from, double to) const {
        const auto a = std::size_t(std::clamp(from, 0.0, Seconds()) * rate);
        const auto b = std::size_t(std::clamp(to, 0.0, Seconds()) * rate);
        return b > a ? std::vector<float>(mono.begin() + std::ptrdiff_t(a), mono.begin() + std::ptrdiff_t(b))
                     : std::vector<float>{};
    }
};

// Reads a float or 16-bit PCM WAV; `error` says why not.
inline bool ReadWav(const std::string& path, Wav& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return error = "cannot open " + path, false;
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    auto u16 = [&](std::size_t at) {
        std::uint16_t v = 0;
        std::memcpy(&v, bytes.data() + at, 2);
        return v;
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) || std::memcmp(bytes.data() + 8, "WAVE", 4))
        return error = path + ": not a WAV file", false;
    std::size_t at = 12;
    const char* data = nullptr;
    std::size_t dataBytes = 0;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = u32(at + 4);
        if (!std::memcmp(bytes.data() + at, "fmt ", 4)) {
            out.format = u16(at + 8);
            out.channels = u16(at + 10);
            out.rate = int(u32(at + 12));
            out.bits = u16(at + 22);
        } else if (!std::memcmp(bytes.data() + at, "data", 4)) {
            data = bytes.data() + at + 8;
            dataBytes = std::min<std::size_t>(size, bytes.size() - at - 8);
        }
        at += 8 + size + (size & 1);
    }
    if (!data || out.channels < 1) return error = path + ": no fmt or data chunk", false;
    const int width = out.bits / 8;
    if (!((out.format == 3 && width == 4) || (out.format == 1 && width == 2)))
        return error = path + ": neither 32-bit float nor 16-bit PCM", false;
    const std::size_t frames = dataBytes / std::size_t(width * out.channels);
    out.mono.resize(frames);
    out.left.resize(frames);
    out.right.resize(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        float ch[2] = {0, 0};
        for (int c = 0; c < out.channels; ++c) {
            const char* p = data + (f * std::size_t(out.channels) + std::size_t(c)) * std::size_t(width);
            float v = 0;
            if (width == 4) {
                std::memcpy(&v, p, 4);
            } else {
                std::int16_t s = 0;
                std::memcpy(&s, p, 2);
                v = float(s) / 32768.0f;
            }
            if (c < 2) ch[c] = v;
        }
        if (out.channels == 1) ch[1] = ch[0];
        out.left[f] = ch[0];
        out.right[f] = ch[1];
        out.mono[f] = 0.5f * (ch[0] + ch[1]);
    }
    return true;
}

inline double Db(double power) { return 10.0 * std::log10(std::max(power, 1e-20)); }

inline float Peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

// Iterative radix-2 FFT, in place; size a power of two.
inline void Fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double ang = -2.0 * M_PI / double(len);
        const std::complex<double> wl(std::cos(ang), std::sin(ang));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w(1);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= wl;
            }
        }
    }
}

// Mean-square power per frequency bin (0 .. rate/2), scaled so the bins add up
// to the signal's mean square. Blocks of `size` samples overlapping by half.
inline std::vector<double> PowerSpectrum(const std::vector<float>& s, std::size_t size = 4096) {
    std::vector<double> bins(size / 2 + 1, 0.0);
    if (s.size() < size) return bins;
    std::vector<double> window(size);
    double w2 = 0;
    for (std::size_t i = 0; i < size; ++i) {
        window[i] = 0.5 - 0.5 * std::cos(2.0 * M_PI * double(i) / double(size));
        w2 += window[i] * window[i];
    }
    int blocks = 0;
    std::vector<std::complex<double>> a(size);
    for (std::size_t at = 0; at + size <= s.size(); at += size / 2, ++blocks) {
        for (std::size_t i = 0; i < size; ++i) a[i] = double(s[at + i]) * window[i];
        Fft(a);
        for (std::size_t k = 0; k <= size / 2; ++k) {
            const double p = std::norm(a[k]) / (double(size) * w2);
            bins[k] += (k == 0 || k == size / 2) ? p : 2.0 * p;
        }
    }
    for (double& b : bins) b /= std::max(1, blocks);
    return bins;
}

// The A-weighting curve as a power factor (1 at 1 kHz).
inline double AWeight(double f) {
    const double f2 = f * f;
    const double ra = (12194.0 * 12194.0 * f2 * f2) /
                      ((f2 + 20.6 * 20.6) * std::sqrt((f2 + 107.7 * 107.7) * (f2 + 737.9 * 737.9)) *
                       (f2 + 12194.0 * 12194.0));
    const double a = ra * 1.2589;  // +2.00 dB: unity at 1 kHz
    return a * a;
}

struct Levels {
    double peakDb = -200, rmsDb = -200, aWeightedDb = -200, above200Db = -200;
    double shareBelow100 = 0, shareAbove200 = 0;  // of the power
    double centroidHz = 0;                          // where the power is, on average
};

inline Levels Measure(const std::vector<float>& s, int rate) {
    Levels l;
    if (s.empty()) return l;
    l.peakDb = 20.0 * std::log10(std::max<double>(Peak(s), 1e-10));
    double sq = 0;
    for (float v : s) sq += double(v) * v;
    const double meanSquare = sq / double(s.size());
    l.rmsDb = Db(meanSquare);
    const std::size_t size = 4096;
    // A sound shorter than a block is measured padded with silence; its bands
    // are then scaled so they add up to its own mean square.
    std::vector<float> padded = s;
    if (padded.size() < size) padded.resize(size, 0.0f);
    auto bins = PowerSpectrum(padded, size);
    double sum = 0;
    for (double b : bins) sum += b;
    if (sum > 0)
        for (double& b : bins) b *= meanSquare / sum;
    double total = 0, a = 0, hi = 0, lo = 0, moment = 0;
    for (std::size_t k = 0; k < bins.size(); ++k) {
        const double f = double(k) * rate / double(size);
        total += bins[k];
        a += bins[k] * AWeight(f);
        if (f > 200.0) hi += bins[k];
        if (f < 100.0) lo += bins[k];
        moment += bins[k] * f;
    }
    l.aWeightedDb = Db(a);
    l.above200Db = Db(hi);
    if (total > 0) {
        l.shareAbove200 = hi / total;
        l.shareBelow100 = lo / total;
        l.centroidHz = moment / total;
    }
    return l;
}

// The loudest stretch of `seconds` (in steps of 10 ms): how a short sound is heard.
inline std::vector<float> Loudest(const std::vector<float>& s, int rate, double seconds) {
    const auto n = std::size_t(seconds * rate), step = std::size_t(rate / 100);
    if (s.size() <= n) return s;
    double best = -1;
    std::size_t at = 0;
    for (std::size_t i = 0; i + n <= s.size(); i += step) {
        double e = 0;
        for (std::size_t k = i; k < i + n; ++k) e += double(s[k]) * s[k];
        if (e > best) best = e, at = i;
    }
    return std::vector<float>(s.begin() + std::ptrdiff_t(at), s.begin() + std::ptrdiff_t(at + n));
}

}  // namespace TestSupport
