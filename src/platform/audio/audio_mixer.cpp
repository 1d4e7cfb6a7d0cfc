/*
 * Mixes voices into interleaved stereo. Setter calls queue commands under a mutex; Render swaps
 * the queue out, applies it in order, then works chunk by chunk: voices into their buses, buses
 * through their volumes and the master, and the sum through a limiter. Voices themselves are used
 * without the lock, so Reset must not run alongside Render. Clips of ended voices pass from a
 * local list to a shared one, and ReleaseFinished drops them on its caller's thread.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace Platform {

std::string_view AudioBusName(AudioBus bus) {
    switch (bus) {
        case AudioBus::Effects: return "effects";
        case AudioBus::Engine: return "engine";
        case AudioBus::Interface: return "interface";
        case AudioBus::Ambience: return "ambience";
        case AudioBus::Music: return "music";
    }
    // Reached only by a value outside the enum.
    return "effects";
}

AudioMixer::AudioMixer(int outputRate, int maxVoices)
    : _outputRate(std::max(1, outputRate)), _voices(std::size_t(std::max(1, maxVoices))) {
    // Room is set aside up front so that the usual push does not allocate while audio is being
    // rendered.
    _pending.reserve(64);
    _incoming.reserve(64);
    _retiredLocal.reserve(_voices.size() * 2);
    _retiredShared.reserve(_voices.size() * 4);
    _retiredGenLocal.reserve(_voices.size() * 2);
    _retiredGenShared.reserve(_voices.size() * 4);
    // One block holds all buses; bus b starts at b * Chunk * 2.
    _busMix.resize(std::size_t(AudioBusCount) * Chunk * 2);
    _generated.resize(Chunk);
}

// Commands keep their call order, so a Start followed by a Pause on the same slot is applied that
// way round.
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

// The bus number travels in the slot field; Apply handles this type before it treats slot as a
// voice.
void AudioMixer::SetBusVolume(AudioBus bus, float volume) { Push({CommandType::Bus, int(bus), {}, volume}); }

void AudioMixer::ReleaseFinished() {
    // Declared outside the locked scope, so the clips are destroyed after the mutex is released
    // and a large free does not hold up Render.
    std::vector<std::shared_ptr<const AudioClip>> done;
    std::vector<std::shared_ptr<VoiceGenerator>> doneGen;
    {
        std::lock_guard lock(_mutex);
        if (_retiredShared.empty() && _retiredGenShared.empty()) return;  // the usual frame: nothing ended
        // Swapping in a buffer of equal capacity leaves the shared list with its reserved room, so
        // Render need not grow it again.
        done.reserve(_retiredShared.capacity());
        done.swap(_retiredShared);
        doneGen.reserve(_retiredGenShared.capacity());
        doneGen.swap(_retiredGenShared);
    }
    // `done` frees the clips here, on the main thread.
}

// Drops voices and waiting commands but keeps the last applied volumes and listener. Volume
// changes still in the queue are lost, which is why the device sends them again after a reset.
void AudioMixer::Reset() {
    std::lock_guard lock(_mutex);
    for (Voice& v : _voices) v = Voice{};
    _pending.clear();
    _incoming.clear();
    _retiredLocal.clear();
    _retiredShared.clear();
    _retiredGenLocal.clear();
    _retiredGenShared.clear();
    // The ramps jump to their targets, so new output does not begin with a leftover volume slide.
    _masterNow = _master;
    std::copy(std::begin(_busVolume), std::end(_busVolume), std::begin(_busNow));
    _limiterGain = 1.0f;
}

bool AudioMixer::IsVoiceActive(int slot) const {
    return slot >= 0 && slot < int(_voices.size()) && _voices[std::size_t(slot)].active;
}

double AudioMixer::VoicePosition(int slot) const {
    return IsVoiceActive(slot) ? _voices[std::size_t(slot)].position : 0.0;
}

// Moves the clip or generator to the local lists instead of dropping it, since releasing the last
// reference here would free memory during rendering. The slot ends up blank and ready for a new
// Start.
void AudioMixer::Retire(Voice& voice) {
    if (voice.settings.clip) _retiredLocal.push_back(std::move(voice.settings.clip));
    if (voice.settings.generator) _retiredGenLocal.push_back(std::move(voice.settings.generator));
    voice = Voice{};
}

void AudioMixer::Apply(Command& c) {
    // Listener, master and bus commands address no voice, so they are dealt with before the slot
    // range check.
    if (c.type == CommandType::Listener) {
        _listener = c.listener;
        return;
    }
    if (c.type == CommandType::Master) {
        _master = std::clamp(c.value, 0.0f, 1.0f);
        return;
    }
    if (c.type == CommandType::Bus) {
        if (c.slot >= 0 && c.slot < AudioBusCount) _busVolume[c.slot] = std::clamp(c.value, 0.0f, 1.0f);
        return;
    }
    if (c.slot < 0 || c.slot >= int(_voices.size())) return;
    Voice& v = _voices[std::size_t(c.slot)];
    switch (c.type) {
        case CommandType::Start: {
            // The device can reuse a slot while its old voice is still fading; that voice ends
            // here and its clip is passed on before new settings replace it.
            Retire(v);
            // A generator has no length or start position, so the clip checks below do not apply
            // to it.
            if (c.settings.generator) {
                v.active = true;
                v.settings = std::move(c.settings);
                break;
            }
            if (!c.settings.clip || c.settings.clip->FrameCount() == 0) return;
            v.active = true;
            v.settings = std::move(c.settings);
            v.settings.pitch = std::clamp(v.settings.pitch, MinPitch, MaxPitch);
            const double frames = double(v.settings.clip->FrameCount());
            // Position counts source frames, not seconds: 0.5 seconds into a 44100 Hz clip is
            // 22050.
            v.position = std::max(0.0, v.settings.startTime) * v.settings.clip->SampleRate();
            if (v.settings.loop) v.position = std::fmod(v.position, frames);
            if (v.position >= frames) Retire(v);
            break;
        }
        // RenderChunk skips paused voices, so a fade begun on one would not advance and its slot
        // would keep the clip.
        case CommandType::Stop:
            if (v.paused) Retire(v);  // silent already: nothing to fade
            else if (v.active) v.stopping = true;
            break;
        case CommandType::Pause:
            if (!v.active || v.paused) break;
            // Never heard yet: nothing to fade.
            if (v.fade == 0.0f) v.paused = true;
            else v.pausing = true;
            break;
        case CommandType::Resume:
            // The envelope is where the fade-out left it: the voice fades back in from there.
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
    // Two gains: the voice's level and pan ramp linearly across the buffer, so
    // volume and pan changes never click; its fade envelope rises over
    // FadeSeconds when it starts or resumes and falls as long when it stops or
    // pauses, so no start or stop clicks either.
    const bool fadingOut = v.stopping || v.pausing;
    const StereoGain target = AudioSpatial::Gains(_listener, v.settings);
    // The first buffer starts at its target level and pan instead of sliding there from an old
    // gain; the envelope does the fading in.
    if (v.fresh) {
        v.gain = target;
        v.fresh = false;
    }
    // Dividing is fine because Render returns early unless frames is positive.
    const float dl = (target.left - v.gain.left) / float(frames);
    const float dr = (target.right - v.gain.right) / float(frames);
    float gl = v.gain.left;
    float gr = v.gain.right;
    const float fadeStep = float(1.0 / (FadeSeconds * _outputRate));
    const float fadeTo = fadingOut ? 0.0f : 1.0f;
    float fade = v.fade;
    auto next = [&] {
        gl += dl;
        gr += dr;
        // min and max land exactly on the target, which lets the later tests compare fade with
        // 0.0f.
        fade = fade < fadeTo ? std::min(fadeTo, fade + fadeStep) : std::max(fadeTo, fade - fadeStep);
    };

    bool ended = false;
    if (v.settings.generator) {
        float* mono = _generated.data();
        // The buffer holds Chunk samples, so a caller must not ask for more frames than that.
        v.settings.generator->Generate(mono, frames, _outputRate);
        for (int i = 0; i < frames; ++i) {
            next();
            out[2 * i] += mono[i] * gl * fade;
            out[2 * i + 1] += mono[i] * gr * fade;
        }
        v.position += frames;
    } else {
        const AudioClip& clip = *v.settings.clip;
        const float* samples = clip.Samples().data();
        const std::size_t count = clip.FrameCount();
        const double end = double(count);
        // Source frames per output frame: a 24000 Hz clip at pitch 1.5 on a 48000 Hz output steps
        // by 0.75.
        const double step = double(v.settings.pitch) * clip.SampleRate() / _outputRate;
        double pos = v.position;
        for (int i = 0; i < frames; ++i) {
            if (pos >= end) {
                if (!v.settings.loop) {
                    ended = true;
                    break;
                }
                // fmod rather than one subtraction, because a step can be longer than a very short
                // loop.
                pos = std::fmod(pos, end);
            }
            const std::size_t i0 = std::size_t(pos);
            const std::size_t i1 = i0 + 1 < count ? i0 + 1 : 0;
            // Past the last sample a loop blends into its first one and a one-shot into silence.
            // With 4 samples and position 3.25, a loop gives 0.75 of sample 3 plus 0.25 of sample
            // 0; a one-shot gives just the first part.
            const float after = (i0 + 1 < count || v.settings.loop) ? samples[i1] : 0.0f;
            const float frac = float(pos - double(i0));
            const float s = samples[i0] + (after - samples[i0]) * frac;
            next();
            out[2 * i] += s * gl * fade;
            out[2 * i + 1] += s * gr * fade;
            pos += step;
        }
        v.position = pos;
    }
    // Stored as the exact target, so rounding in the ramp does not carry into the next chunk.
    v.gain = target;
    v.fade = fade;
    // Checked before pausing, so a voice that was both pausing and stopping is retired instead of
    // kept.
    if (ended || (v.stopping && fade == 0.0f)) {
        Retire(v);
    } else if (v.pausing && fade == 0.0f) {
        v.pausing = false;
        v.paused = true;
    }
}

void AudioMixer::RenderChunk(float* out, int frames) {
    // The stride stays a full chunk even when fewer frames are rendered.
    const std::size_t busFrames = std::size_t(Chunk) * 2;
    std::fill(_busMix.begin(), _busMix.end(), 0.0f);
    for (Voice& v : _voices) {
        // A paused voice keeps its position because nothing advances it here.
        if (!v.active || v.paused) continue;
        const int bus = std::clamp(int(v.settings.bus), 0, AudioBusCount - 1);
        MixVoice(v, _busMix.data() + std::size_t(bus) * busFrames, frames);
    }
    float busStep[AudioBusCount];
    // Bus and master changes spread over the whole chunk, which avoids a step in the output.
    for (int b = 0; b < AudioBusCount; ++b) busStep[b] = (_busVolume[b] - _busNow[b]) / float(frames);
    const float dm = (_master - _masterNow) / float(frames);
    float m = _masterNow;
    // The limiter: a peak that would pass the ceiling pulls the gain down at
    // once; the gain recovers over about a tenth of a second.
    const float release = float(1.0 - std::exp(-1.0 / (0.12 * _outputRate)));
    float g = _limiterGain;
    for (int i = 0; i < frames; ++i) {
        float l = 0.0f, r = 0.0f;
        for (int b = 0; b < AudioBusCount; ++b) {
            _busNow[b] += busStep[b];
            const float* bus = _busMix.data() + std::size_t(b) * busFrames;
            l += bus[2 * i] * _busNow[b];
            r += bus[2 * i + 1] * _busNow[b];
        }
        m += dm;
        l *= m;
        r *= m;
        g += (1.0f - g) * release;
        // The louder side sets one gain for both, so limiting does not shift the stereo balance.
        const float peak = std::max(std::fabs(l), std::fabs(r));
        // A peak at twice the ceiling sets the gain to 0.5. The division cannot meet a zero peak,
        // since the test requires a product above the ceiling.
        if (peak * g > LimiterCeiling) g = LimiterCeiling / peak;
        out[2 * i] = std::clamp(l * g, -LimiterCeiling, LimiterCeiling);
        out[2 * i + 1] = std::clamp(r * g, -LimiterCeiling, LimiterCeiling);
    }
    _limiterGain = g;
    std::copy(std::begin(_busVolume), std::end(_busVolume), std::begin(_busNow));
    _masterNow = _master;
}

void AudioMixer::Render(float* out, int frames) {
    {
        std::lock_guard lock(_mutex);
        // Only the swap happens under the lock, so callers of Push wait briefly however long the
        // mixing takes. _incoming was emptied by the previous call, so _pending starts empty.
        _incoming.swap(_pending);
    }
    // Applied even when no frames are asked for, so commands do not pile up.
    for (Command& c : _incoming) Apply(c);
    _incoming.clear();

    if (frames <= 0) return;
    for (int done = 0; done < frames; done += Chunk)
        RenderChunk(out + std::size_t(done) * 2, std::min(Chunk, frames - done));
    // Relaxed is enough for a plain counter that orders no other data.
    _framesRendered.fetch_add(std::uint64_t(frames), std::memory_order_relaxed);

    // The lock is taken a second time only if a voice ended.
    if (!_retiredLocal.empty() || !_retiredGenLocal.empty()) {
        std::lock_guard lock(_mutex);
        for (auto& clip : _retiredLocal) _retiredShared.push_back(std::move(clip));
        for (auto& gen : _retiredGenLocal) _retiredGenShared.push_back(std::move(gen));
    }
    _retiredLocal.clear();
    _retiredGenLocal.clear();
}

}  // namespace Platform
