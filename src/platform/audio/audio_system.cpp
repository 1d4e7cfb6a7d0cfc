#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_bank.h"
#include "platform/engine/time.h"

namespace Platform {
namespace {
AudioSystem* g_current = nullptr;

// The buses' levels (effects, engine, interface, ambience, music), set by
// measuring the mix (the README's table): the engine at full throttle sits a
// few dB under the effects, the interface a little under both, ambience and
// music beneath the engine.
constexpr float BusLevels[AudioBusCount] = {0.70f, 0.70f, 1.00f, 0.70f, 0.70f};

template <class T>
void Remove(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

AudioSystem::AudioSystem(AudioDeviceOptions options) : _device(options) {}

AudioSystem::~AudioSystem() { Close(); }

AudioSystem* AudioSystem::Current() { return g_current; }

bool AudioSystem::Open() {
    SoundBank::SetDeferred(false);
    if (g_current && g_current != this) g_current->Close();
    g_current = this;
    ApplyMix();
    return _device.Open();
}

bool AudioSystem::OpenToFile(const std::string& path, std::string* error) {
    SoundBank::SetDeferred(false);
    if (g_current && g_current != this) g_current->Close();
    g_current = this;
    ApplyMix();
    return _device.OpenToFile(path, error);
}

void AudioSystem::OpenSilent() {
    // Nothing is mixed: the game's sounds need their lengths, not their samples.
    SoundBank::SetDeferred(true);
    if (g_current && g_current != this) g_current->Close();
    g_current = this;
    ApplyMix();
    _device.Close();
}

void AudioSystem::ApplyMix() {
    for (int b = 0; b < AudioBusCount; ++b) _device.SetBusVolume(AudioBus(b), BusLevels[b] * _share[b]);
}

float AudioSystem::MixLevel(AudioBus bus) { return BusLevels[std::clamp(int(bus), 0, AudioBusCount - 1)]; }

void AudioSystem::SetBusShare(AudioBus bus, float share) {
    const int b = std::clamp(int(bus), 0, AudioBusCount - 1);
    _share[b] = std::clamp(share, 0.0f, 1.0f);
    _device.SetBusVolume(AudioBus(b), BusLevels[b] * _share[b]);
}

void AudioSystem::Close() {
    if (g_current != this) return;
    for (AudioSource* s : std::vector<AudioSource*>(_sources)) s->Detach();
    _sources.clear();
    _listeners.clear();
    _device.StopAll();
    _device.Close();
    _device.SetPaused(false);
    _device.SetGameTimeHeld(false);
    _appPaused = false;
    g_current = nullptr;
}

void AudioSystem::AddSource(AudioSource& source) {
    if (std::find(_sources.begin(), _sources.end(), &source) == _sources.end()) _sources.push_back(&source);
}

void AudioSystem::RemoveSource(AudioSource& source) { Remove(_sources, &source); }

void AudioSystem::AddListener(AudioListener& listener) {
    Remove(_listeners, &listener);
    _listeners.push_back(&listener);
}

void AudioSystem::RemoveListener(AudioListener& listener) { Remove(_listeners, &listener); }

const AudioListener* AudioSystem::ActiveListener() const { return _listeners.empty() ? nullptr : _listeners.back(); }

VoiceId AudioSystem::PlayOneShot(const AudioClipRef& clip, float volume) {
    VoiceSettings v;
    v.clip = clip.clip;
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    v.realTime = true;
    v.bus = AudioBus::Interface;
    return _device.Play(v);
}

VoiceId AudioSystem::PlayAtPoint(const AudioClipRef& clip, const Vec3& position, float volume) {
    VoiceSettings v;
    v.clip = clip.clip;
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    v.spatial = true;
    v.position = position;
    return _device.Play(v);
}

void AudioSystem::OnFrameStart() {
    if (_appPaused) return;  // nothing advances while the application is away
    _device.SetGameTimeHeld(Time::HeldByHost() || Time::timeScale() <= 0.0f);
    _device.Tick(Time::deltaTime(), Time::unscaledDeltaTime());
}

void AudioSystem::OnFrameEnd() {
    if (const AudioListener* listener = ActiveListener()) {
        const ListenerPose pose = listener->Pose();
        const ListenerPose& now = _device.Listener();
        if (pose.position != now.position || pose.forward != now.forward || pose.up != now.up)
            _device.SetListener(pose);
    }
    for (AudioSource* s : std::vector<AudioSource*>(_sources)) s->Follow();
}

void AudioSystem::OnSceneChanged(Scene*) {
    // The old scene's sources stopped with their disable hooks; what is left on
    // game time (sounds played at a point) belonged to it too. Interface
    // sounds, such as the click that asked for the switch, play out.
    _device.StopAll(/*realTimeToo=*/false);
    // The new scene's listener takes over when it is enabled.
    _device.SetListener(ListenerPose{});
}

void AudioSystem::OnPause(bool paused) {
    _appPaused = paused;
    _device.SetPaused(paused);
}

}  // namespace Platform
