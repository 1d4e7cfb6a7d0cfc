/*
 * Moves sound between WAV files and float samples: Load decodes a whole file through SDL into a
 * clip, WavFile::Write saves a clip in one pass, and WavStream appends float frames as they
 * arrive. The stream's frame count drives its header, which Open writes for zero frames, Write
 * refreshes as sound gathers and Close brings up to date a last time. Header integers go out byte
 * by byte, lowest first, so they do not depend on the machine's byte order.
 */
#include "platform/audio/wav_file.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace Platform {
namespace {

// Returns false so that a caller can report and leave in one statement; a null `error` drops the
// text.
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

std::string StemOf(const std::string& path) { return std::filesystem::path(path).stem().string(); }

void PutU32(std::ofstream& out, std::uint32_t v) {
    const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
    out.write(b, 4);
}

void PutU16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
    out.write(b, 2);
}

}  // namespace

std::shared_ptr<const AudioClip> WavFile::Load(const std::string& path, std::string* error) {
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &data, &length)) {
        Fail(error, fmt::format("audio file '{}': {}", path, SDL_GetError()));
        return nullptr;
    }
    // Convert to mono float at the file's own rate; the mixer resamples.
    SDL_AudioCVT cvt;
    // The rate is the same on both sides, so this changes sample format and channel count but not
    // the number of frames.
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 1, spec.freq) < 0) {
        SDL_FreeWAV(data);
        Fail(error, fmt::format("audio file '{}': unsupported format: {}", path, SDL_GetError()));
        return nullptr;
    }
    // SDL converts in place, so the buffer needs len_mult times the source size; 16-bit mono, for
    // one, doubles when it becomes float.
    std::vector<Uint8> buffer(std::size_t(length) * std::max(1, cvt.len_mult));
    std::memcpy(buffer.data(), data, length);
    // The bytes are copied by now, so the later failure returns have nothing of SDL's to free.
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = int(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        Fail(error, fmt::format("audio file '{}': conversion failed: {}", path, SDL_GetError()));
        return nullptr;
    }
    // len_cvt is filled in by the conversion; without one the source length still holds.
    const int bytes = cvt.needed ? cvt.len_cvt : int(length);
    std::vector<float> samples(std::size_t(bytes) / sizeof(float));
    std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
    return AudioClip::Make(StemOf(path), std::move(samples), spec.freq);
}

bool WavFile::Write(const std::string& path, const AudioClip& clip, std::string* error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return Fail(error, fmt::format("audio file '{}': cannot open for writing", path));
    const auto frames = static_cast<std::uint32_t>(clip.FrameCount());
    const std::uint32_t dataBytes = frames * 2;
    const auto rate = static_cast<std::uint32_t>(clip.SampleRate());
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes of the 44-byte header: 1000 frames make 2000
    // data bytes and a size of 2036.
    PutU32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, 1);  // mono
    PutU32(out, rate);
    PutU32(out, rate * 2);
    PutU16(out, 2);
    PutU16(out, 16);
    out.write("data", 4);
    PutU32(out, dataBytes);
    for (float s : clip.Samples()) {
        // Clamping comes before the cast so that an overshoot stays at full scale instead of
        // wrapping to the other sign: 1.5 becomes 32767, and 0.5 becomes 16384.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        PutU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    // Pushes out buffered bytes first, so the test below also sees an error that shows up late.
    out.flush();
    if (!out) return Fail(error, fmt::format("audio file '{}': write failed", path));
    return true;
}

bool WavStream::Open(const std::string& path, int sampleRate, int channels, std::string* error) {
    // A file still open is finished with its own rate, channels and count before these are reset.
    Close();
    _out.open(path, std::ios::binary | std::ios::trunc);
    if (!_out) return Fail(error, fmt::format("audio file '{}': cannot open for writing", path));
    _rate = sampleRate;
    _channels = channels;
    _frames = _sinceHeader = 0;
    UpdateHeader();
    if (!_out) {
        // Leaves IsOpen() false, so later Write calls are ignored.
        _out.close();
        return Fail(error, fmt::format("audio file '{}': write failed", path));
    }
    return true;
}

void WavStream::UpdateHeader() {
    // RIFF, fmt (IEEE float), fact, then the data chunk: 58 bytes before the samples.
    const std::uint64_t bytes64 = _frames * std::uint64_t(_channels) * 4;
    // Capped so that 50 + dataBytes cannot wrap round 32 bits.
    const auto dataBytes = std::uint32_t(std::min<std::uint64_t>(bytes64, 0xffffffffu - 58));
    const auto pos = _out.tellp();
    _out.seekp(0);
    _out.write("RIFF", 4);
    PutU32(_out, 50 + dataBytes);
    _out.write("WAVEfmt ", 8);
    PutU32(_out, 18);
    PutU16(_out, 3);  // IEEE float
    PutU16(_out, std::uint16_t(_channels));
    PutU32(_out, std::uint32_t(_rate));
    PutU32(_out, std::uint32_t(_rate * _channels * 4));
    PutU16(_out, std::uint16_t(_channels * 4));
    PutU16(_out, 32);
    PutU16(_out, 0);
    _out.write("fact", 4);
    PutU32(_out, 4);
    PutU32(_out, std::uint32_t(std::min<std::uint64_t>(_frames, 0xffffffffu)));
    _out.write("data", 4);
    PutU32(_out, dataBytes);
    // The first header leaves the position at 58, where samples begin; later ones must go back to
    // the end, or the next samples would overwrite earlier sound.
    if (pos > std::streampos(58)) _out.seekp(pos);
    _out.flush();
    _sinceHeader = 0;
}

void WavStream::Write(const float* samples, std::size_t frames) {
    if (!_out.is_open() || frames == 0) return;
    _out.write(reinterpret_cast<const char*>(samples), std::streamsize(frames * std::size_t(_channels) * sizeof(float)));
    _frames += frames;
    _sinceHeader += frames;
    // With 1024-frame blocks at 48000 Hz the header is refreshed after 47 blocks, 48128 frames.
    if (_sinceHeader >= std::uint64_t(_rate)) UpdateHeader();
}

void WavStream::Close() {
    // Makes a repeated call harmless, such as the destructor's after an explicit Close.
    if (!_out.is_open()) return;
    UpdateHeader();
    _out.close();
}

}  // namespace Platform
