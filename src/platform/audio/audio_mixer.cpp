#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace Platform {

AudioMixer::AudioMixer(int outputRate, int maxVoices)
    : _outputRate(std::max(1, outputRate)), _voices(std::size_t(std::max(1, maxVoices))) {
    _pending.reserve(64);
    _incoming.reserve(64);
    _retiredLocal.reserve(_voices.size() * 2);
    _retiredShared.reserve(_voices.size() * 4);
}

void AudioMixer::Push(Command command) {
    std::lock_guard lock(_mutex);
    _pending.push_back(std::move(command));
}

void AudioMixer::Start(int slot, VoiceSettings settings) {
    Push({CommandType::Start, slot, std::move(settings)});
}
void AudioMixer::Stop(int slot) { Push({CommandType::Stop, slot}); }
void AudioMixer::SetPaused(int slot, bool paused) {
    Push({paused ? CommandType::Pause : CommandType::Resume, slot});
}
void AudioMixer::SetVolume(int slot, float volume) { Push({CommandType::Volume, slot, {}, volume}); }
void AudioMixer::SetPitch(int slot, float pitch) { Push({CommandType::Pitch, slot, {}, pitch}); }
void AudioMixer::SetPan(int slot, float pan) { Push({CommandType::Pan, slot, {}, pan}); }

void AudioMixer::SetPosition(int slot, glm::vec3 position) {
    Command c{CommandType::Position, slot};
    c.settings.position = position;
    Push(std::move(c));
}

void AudioMixer::SetListener(const ListenerPose& listener) {
    Command c{CommandType::Listener};
    c.listener = listener;
    Push(std::move(c));
}

void AudioMixer::SetMasterVolume(float volume) { Push({CommandType::Master, -1, {}, volume}); }

void AudioMixer::ReleaseFinished() {
    std::vector<std::shared_ptr<const AudioClip>> done;
    {
        std::lock_guard lock(_mutex);
        done.reserve(_retiredShared.capacity());
        done.swap(_retiredShared);
    }
    // `done` frees the clips here, on the main thread.
}

void AudioMixer::Reset() {
    std::lock_guard lock(_mutex);
    for (Voice& v : _voices) v = Voice{};
    _pending.clear();
    _incoming.clear();
    _retiredLocal.clear();
    _retiredShared.clear();
    _masterNow = _master;
}

bool AudioMixer::IsVoiceActive(int slot) const {
    return slot >= 0 && slot < int(_voices.size()) && _voices[std::size_t(slot)].active;
}

double AudioMixer::VoicePosition(int slot) const {
    return IsVoiceActive(slot) ? _voices[std::size_t(slot)].position : 0.0;
}

void AudioMixer::Retire(Voice& voice) {
    if (voice.settings.clip) _retiredLocal.push_back(std::move(voice.settings.clip));
    voice = Voice{};
}

void AudioMixer::Apply(Command& c) {
    if (c.type == CommandType::Listener) {
        _listener = c.listener;
        return;
    }
    if (c.type == CommandType::Master) {
        _master = std::clamp(c.value, 0.0f, 1.0f);
        return;
    }
    if (c.slot < 0 || c.slot >= int(_voices.size())) return;
    Voice& v = _voices[std::size_t(c.slot)];
    switch (c.type) {
        case CommandType::Start: {
            Retire(v);
            if (!c.settings.clip || c.settings.clip->FrameCount() == 0) return;
            v.active = true;
            v.settings = std::move(c.settings);
            v.settings.pitch = std::clamp(v.settings.pitch, MinPitch, MaxPitch);
            const double frames = double(v.settings.clip->FrameCount());
            v.position = std::max(0.0, v.settings.startTime) * v.settings.clip->SampleRate();
            if (v.settings.loop) v.position = std::fmod(v.position, frames);
            if (v.position >= frames) Retire(v);
            break;
        }
        case CommandType::Stop:
            if (v.paused) Retire(v);  // silent already: nothing to fade
            else if (v.active) v.stopping = true;
            break;
        case CommandType::Pause:
            if (!v.active || v.paused) break;
            // Never heard yet: nothing to fade.
            if (v.fresh) v.paused = true;
            else v.pausing = true;
            break;
        case CommandType::Resume:
            if (!v.paused && !v.pausing) break;
            if (v.paused && (!v.fresh || v.position > 0.0)) {
                v.fresh = false;
                v.gain = StereoGain{0.0f, 0.0f};  // fade in from silence
            }
            v.paused = v.pausing = false;
            break;
        case CommandType::Volume: v.settings.volume = c.value; break;
        case CommandType::Pitch: v.settings.pitch = std::clamp(c.value, MinPitch, MaxPitch); break;
        case CommandType::Pan: v.settings.pan = c.value; break;
        case CommandType::Position: v.settings.position = c.settings.position; break;
        default: break;
    }
}

void AudioMixer::MixVoice(Voice& v, float* out, int frames) {
    const AudioClip& clip = *v.settings.clip;
    const float* samples = clip.Samples().data();
    const std::size_t count = clip.FrameCount();
    const double end = double(count);
    const double step = double(v.settings.pitch) * clip.SampleRate() / _outputRate;

    // Gains ramp linearly across the buffer so volume, pan and stop never click.
    StereoGain target =
        v.stopping || v.pausing ? StereoGain{0.0f, 0.0f} : AudioSpatial::Gains(_listener, v.settings);
    if (v.fresh) {
        v.gain = target;
        v.fresh = false;
    }
    const float dl = (target.left - v.gain.left) / float(frames);
    const float dr = (target.right - v.gain.right) / float(frames);
    float gl = v.gain.left;
    float gr = v.gain.right;
    double pos = v.position;
    bool ended = false;
    for (int i = 0; i < frames; ++i) {
        if (pos >= end) {
            if (!v.settings.loop) {
                ended = true;
                break;
            }
            pos = std::fmod(pos, end);
        }
        const std::size_t i0 = std::size_t(pos);
        const std::size_t i1 = i0 + 1 < count ? i0 + 1 : 0;
        const float next = (i0 + 1 < count || v.settings.loop) ? samples[i1] : 0.0f;
        const float frac = float(pos - double(i0));
        const float s = samples[i0] + (next - samples[i0]) * frac;
        gl += dl;
        gr += dr;
        out[2 * i] += s * gl;
        out[2 * i + 1] += s * gr;
        pos += step;
    }
    v.position = pos;
    v.gain = target;
    if (ended || v.stopping) {
        Retire(v);
    } else if (v.pausing) {
        v.pausing = false;
        v.paused = true;
    }
}

void AudioMixer::Render(float* out, int frames) {
    {
        std::lock_guard lock(_mutex);
        _incoming.swap(_pending);
    }
    for (Command& c : _incoming) Apply(c);
    _incoming.clear();

    std::fill(out, out + std::size_t(frames) * 2, 0.0f);
    if (frames <= 0) return;
    for (Voice& v : _voices)
        if (v.active && !v.paused) MixVoice(v, out, frames);

    const float dm = (_master - _masterNow) / float(frames);
    float m = _masterNow;
    for (int i = 0; i < frames; ++i) {
        m += dm;
        out[2 * i] = std::clamp(out[2 * i] * m, -1.0f, 1.0f);
        out[2 * i + 1] = std::clamp(out[2 * i + 1] * m, -1.0f, 1.0f);
    }
    _masterNow = _master;
    _framesRendered.fetch_add(std::uint64_t(frames), std::memory_order_relaxed);

    if (!_retiredLocal.empty()) {
        std::lock_guard lock(_mutex);
        for (auto& clip : _retiredLocal) _retiredShared.push_back(std::move(clip));
    }
    _retiredLocal.clear();
}

}  // namespace Platform
