/*
 * Keeps the main thread's record of every voice and mirrors it into the mixer, which renders
 * either from SDL's callback or, for file output, from Tick. The record is updated whether or not
 * an output is open; mixer commands are sent only while one is, and RestoreMixer replays the
 * record when an output opens. Tick advances the voices and frees the slots of finished ones. Ids
 * pair a slot with a generation, and Find checks both before a voice is touched.
 */
#include "platform/audio/audio_device.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/app/log.h"
#include "platform/audio/wav_file.h"

namespace Platform {

struct AudioDevice::Sdl {
    SDL_AudioDeviceID device = 0;
    bool paused = false;

    static void Callback(void* user, Uint8* stream, int bytes) {
        auto* mixer = static_cast<AudioMixer*>(user);
        // A stereo float frame is 8 bytes, so a 4096-byte request is 512 frames.
        mixer->Render(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
    }
};

// The mix written to a file instead of a device, one frame's time at a time.
struct AudioDevice::FileOut {
    WavStream wav;
    // Carried from one Tick to the next, so rounding down does not make the file drift from real
    // time.
    double owed = 0.0;  // frames of time not yet rendered (the fraction of a sample)
    std::vector<float> buffer;
};

namespace {

std::uint32_t SlotOf(VoiceId id) { return std::uint32_t(id & 0xffffffffu) - 1; }
std::uint32_t GenerationOf(VoiceId id) { return std::uint32_t(id >> 32); }
// The slot is stored plus one, so that no id equals NoVoice: slot 2 with generation 5 becomes 5 in
// the high half and 3 in the low half.
VoiceId MakeId(std::size_t slot, std::uint32_t generation) {
    return (VoiceId(generation) << 32) | VoiceId(slot + 1);
}

}  // namespace

AudioDevice::AudioDevice(AudioDeviceOptions options)
    : _options(options),
      _mixer(options.sampleRate, options.maxVoices),
      _sdl(std::make_unique<Sdl>()),
      _voices(std::size_t(std::max(1, options.maxVoices))) {}

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::TryOpen(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = _options.sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    // Clamped before the cast, as SDL takes the buffer size as 16 bits.
    want.samples = Uint16(std::clamp(_options.bufferFrames, 64, 8192));
    want.callback = &Sdl::Callback;
    want.userdata = &_mixer;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts if the hardware differs, the mixer always sees this format.
    _sdl->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (_sdl->device == 0) {
        *error = SDL_GetError();
        // Balances the successful SDL_InitSubSystem above, so a second attempt can start the
        // subsystem with another driver.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    _driver = driver ? driver : "";
    return true;
}


// A new output (device or file) starts from an empty mixer: the listener, the
// volumes and every playing voice join in where game time has them.
void AudioDevice::RestoreMixer() {
    _mixer.SetListener(_listener);
    _mixer.SetMasterVolume(_master);
    for (int b = 0; b < AudioBusCount; ++b) _mixer.SetBusVolume(AudioBus(b), _bus[b]);
    for (std::size_t i = 0; i < _voices.size(); ++i) {
        if (!_voices[i].inUse) continue;
        VoiceSettings s = _voices[i].settings;
        // The mixer starts from the recorded place: a voice 1.5 seconds in resumes there, not at
        // its original startTime.
        s.startTime = _voices[i].elapsed;
        if (s.clip) s.clip->Samples();  // a sound made on first read is made here, not on the mixer's thread
        _mixer.Start(int(i), std::move(s));
        // The freshly started mixer voice is not paused, so the record must say so before
        // SyncPause compares; otherwise a paused voice would look already told and would sound.
        _voices[i].mixerPaused = false;
        SyncPause(i);
    }
}

bool AudioDevice::OpenToFile(const std::string& path, std::string* error) {
    // Closes first, so a file that cannot be opened still leaves the previous output closed.
    Close();
    auto file = std::make_unique<FileOut>();
    if (!file->wav.Open(path, _options.sampleRate, 2, error)) return false;
    _mixer.Reset();
    _file = std::move(file);
    _driver = "file";
    RestoreMixer();
    return true;
}

bool AudioDevice::Open() {
    if (IsOpen()) return true;
    // Runs before the device exists, so no callback can be using the mixer's voices.
    _mixer.Reset();
    std::string error;
    bool ok = TryOpen(&error);
    if (!ok) {
        // Keep the same callback timing without speakers (CI, servers).
        Log::Info(fmt::format("audio: no sound device ({}), using the silent dummy driver", error));
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        ok = TryOpen(&error);
        // The override lasts for this one attempt; a later Open tries the normal driver again.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!ok) Log::Warning(fmt::format("audio: the dummy driver failed too ({}), the game runs without sound", error));
    }
    if (!ok) return false;
    // Voices started before the device opened join in where game time has them.
    RestoreMixer();
    // SDL opens a device paused, so this call is what starts the callback. A pause requested
    // before opening is honoured here.
    SDL_PauseAudioDevice(_sdl->device, _sdl->paused ? 1 : 0);
    return true;
}

void AudioDevice::Close() {
    if (_file) {
        _file->wav.Close();
        _file.reset();
        _driver.clear();
        _mixer.Reset();
        return;
    }
    if (!IsOpen()) return;
    SDL_CloseAudioDevice(_sdl->device);  // waits for a running callback to return
    _sdl->device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _driver.clear();
    // Must come after SDL_CloseAudioDevice, because Reset rewrites voices that a running callback
    // uses without the lock.
    _mixer.Reset();
}

bool AudioDevice::IsOpen() const { return _sdl->device != 0 || _file != nullptr; }

// Merges the two reasons for silence: the owner's pause and held game time, which real-time voices
// ignore. A command goes out only when the result changes, so ending the hold does not resume a
// voice its owner paused.
void AudioDevice::SyncPause(std::size_t slot) {
    VoiceState& v = _voices[slot];
    const bool silent = v.paused || (_held && !v.settings.realTime);
    if (silent == v.mixerPaused) return;
    v.mixerPaused = silent;
    if (IsOpen()) _mixer.SetPaused(int(slot), silent);
}

void AudioDevice::SetGameTimeHeld(bool held) {
    if (held == _held) return;
    _held = held;
    for (std::size_t i = 0; i < _voices.size(); ++i)
        if (_voices[i].inUse) SyncPause(i);
}
bool AudioDevice::IsDummy() const { return IsOpen() && _driver == "dummy"; }

void AudioDevice::SetPaused(bool paused) {
    // Remembered even without a device, for the next Open.
    _sdl->paused = paused;
    if (_sdl->device != 0) SDL_PauseAudioDevice(_sdl->device, paused ? 1 : 0);
}

AudioDevice::VoiceState* AudioDevice::Find(VoiceId id) {
    if (id == NoVoice) return nullptr;
    const std::uint32_t slot = SlotOf(id);
    // The generation comparison below rejects ids from an earlier use of the slot, so calls with
    // an old id do nothing.
    if (slot >= _voices.size()) return nullptr;
    VoiceState& v = _voices[slot];
    return v.inUse && v.generation == GenerationOf(id) ? &v : nullptr;
}

const AudioDevice::VoiceState* AudioDevice::Find(VoiceId id) const {
    return const_cast<AudioDevice*>(this)->Find(id);
}

VoiceId AudioDevice::Play(const VoiceSettings& settings) {
    const bool generated = settings.generator != nullptr;
    if (!generated && (!settings.clip || settings.clip->FrameCount() == 0)) return NoVoice;
    const double length = generated ? 0.0 : settings.clip->Length();
    // A one-shot that starts at or past its end would have nothing to play; a looping one wraps
    // instead.
    if (!generated && !settings.loop && settings.startTime >= length) return NoVoice;
    auto it = std::find_if(_voices.begin(), _voices.end(), [](const VoiceState& v) { return !v.inUse; });
    if (it == _voices.end()) {
        // Logged once per full spell; Tick clears the flag when a slot is free again.
        if (!_loggedFull)
            Log::Info(fmt::format("audio: all {} voices busy, '{}' not played", _voices.size(),
                                  generated ? std::string("generated sound") : settings.clip->Name()));
        _loggedFull = true;
        return NoVoice;
    }
    VoiceState& v = *it;
    v.inUse = true;
    ++v.generation;
    // When the counter wraps it skips 0, the value of a slot not used yet.
    if (v.generation == 0) v.generation = 1;
    v.settings = settings;
    v.settings.pitch = std::clamp(settings.pitch, MinPitch, MaxPitch);
    v.elapsed = std::max(0.0, settings.startTime);
    // A start of 5 seconds in a 2-second loop becomes 1 second. The length is above zero because
    // empty clips were refused earlier.
    if (settings.loop && !generated) v.elapsed = std::fmod(v.elapsed, length);
    v.paused = false;
    v.mixerPaused = false;
    const auto slot = std::size_t(it - _voices.begin());
    if (IsOpen()) {
        if (v.settings.clip) v.settings.clip->Samples();  // made here, not on the mixer's thread
        _mixer.Start(int(slot), v.settings);
    }
    // A game-time voice started while game time is held is silenced but keeps its slot.
    SyncPause(slot);
    return MakeId(slot, v.generation);
}

// Frees the slot at once, while the mixer may still be fading the sound out with its own copy of
// the settings.
void AudioDevice::Stop(VoiceId id) {
    VoiceState* v = Find(id);
    if (!v) return;
    v->inUse = false;
    v->settings.clip.reset();
    v->settings.generator.reset();
    if (IsOpen()) _mixer.Stop(int(SlotOf(id)));
}

void AudioDevice::StopAll(bool realTimeToo) {
    // The id is rebuilt from the slot's current generation, so Stop's own check accepts it.
    for (std::size_t i = 0; i < _voices.size(); ++i)
        if (_voices[i].inUse && (realTimeToo || !_voices[i].settings.realTime)) Stop(MakeId(i, _voices[i].generation));
}

void AudioDevice::SetVoicePaused(VoiceId id, bool paused) {
    if (VoiceState* v = Find(id)) {
        v->paused = paused;
        SyncPause(SlotOf(id));
    }
}

bool AudioDevice::IsVoicePaused(VoiceId id) const {
    const VoiceState* v = Find(id);
    return v && v->paused;
}

bool AudioDevice::IsPlaying(VoiceId id) const { return Find(id) != nullptr; }

double AudioDevice::PlaybackTime(VoiceId id) const {
    const VoiceState* v = Find(id);
    return v ? v->elapsed : 0.0;
}

void AudioDevice::SetVolume(VoiceId id, float volume) {
    if (VoiceState* v = Find(id)) {
        // Recorded even without an output, so RestoreMixer can hand it on later; pitch, pan and
        // position work the same way.
        v->settings.volume = volume;
        if (IsOpen()) _mixer.SetVolume(int(SlotOf(id)), volume);
    }
}

void AudioDevice::SetPitch(VoiceId id, float pitch) {
    if (VoiceState* v = Find(id)) {
        v->settings.pitch = std::clamp(pitch, MinPitch, MaxPitch);
        if (IsOpen()) _mixer.SetPitch(int(SlotOf(id)), v->settings.pitch);
    }
}

void AudioDevice::SetPan(VoiceId id, float pan) {
    if (VoiceState* v = Find(id)) {
        v->settings.pan = pan;
        if (IsOpen()) _mixer.SetPan(int(SlotOf(id)), pan);
    }
}

void AudioDevice::SetPosition(VoiceId id, glm::vec3 position) {
    if (VoiceState* v = Find(id)) {
        v->settings.position = position;
        if (IsOpen()) _mixer.SetPosition(int(SlotOf(id)), position);
    }
}

void AudioDevice::SetListener(const ListenerPose& listener) {
    _listener = listener;
    if (IsOpen()) _mixer.SetListener(listener);
}

void AudioDevice::SetMasterVolume(float volume) {
    _master = std::clamp(volume, 0.0f, 1.0f);
    if (IsOpen()) _mixer.SetMasterVolume(_master);
}

void AudioDevice::SetBusVolume(AudioBus bus, float volume) {
    // Keeps an out-of-range bus value from indexing past the array.
    const int b = std::clamp(int(bus), 0, AudioBusCount - 1);
    _bus[b] = std::clamp(volume, 0.0f, 1.0f);
    if (IsOpen()) _mixer.SetBusVolume(AudioBus(b), _bus[b]);
}

void AudioDevice::Tick(double gameDt, double realDt) {
    // Negative steps count as zero, so voices do not run backwards and the file's owed time does
    // not shrink.
    gameDt = std::max(0.0, gameDt);
    realDt = std::max(0.0, realDt);
    if (_file) {
        // The file hears the frame just as long as the frame lasted, with the voices that
        // sounded in it: mixed before they move on, so a sound shorter than a slow frame
        // (a beep at 10 frames a second) is heard before it ends.
        _file->owed += realDt * _options.sampleRate;
        // At 48000 Hz a 1/60 second step gives 800 frames. At 1/144 second it gives 333 and leaves
        // a third of a frame owed, so roughly every third step writes 334.
        const auto frames = std::size_t(std::floor(_file->owed));
        _file->owed -= double(frames);
        _file->buffer.resize(frames * 2);
        if (frames > 0) _mixer.Render(_file->buffer.data(), int(frames));
        _file->wav.Write(_file->buffer.data(), frames);
    }
    for (std::size_t i = 0; i < _voices.size(); ++i) {
        VoiceState& v = _voices[i];
        if (!v.inUse || v.paused) continue;
        // A hold stops game-time voices even if the caller passes a nonzero gameDt.
        const double dt = v.settings.realTime ? realDt : (_held ? 0.0 : gameDt);
        if (v.settings.generator) {
            v.elapsed += dt;  // goes on until stopped
            continue;
        }
        const double length = v.settings.clip->Length();
        // Half a second at pitch 2 moves one second through the clip.
        v.elapsed += dt * v.settings.pitch;
        if (v.settings.loop) {
            v.elapsed = std::fmod(v.elapsed, length);
        } else if (v.elapsed >= length) {
            // Game time decides; the callback may lag or lead by a buffer.
            Stop(MakeId(i, v.generation));
        }
    }
    if (PlayingCount() < int(_voices.size())) _loggedFull = false;
    // Runs here so that clips the mixer has finished with are released outside the audio callback.
    _mixer.ReleaseFinished();
}

int AudioDevice::PlayingCount() const {
    return int(std::count_if(_voices.begin(), _voices.end(), [](const VoiceState& v) { return v.inUse; }));
}

}  // namespace Platform
