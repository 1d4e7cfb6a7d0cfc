#include "platform/vehicle/vehicle_audio.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip_ref.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/engine_sound.h"
#include "platform/engine/time.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/wheel_collider.h"
#include "platform/vehicle/vehicle_controller.h"

namespace Platform {
namespace {

// The follow camera sits a few metres off: the car's own sounds are at full
// level there, and fall off beyond.
constexpr float HeardFullWithin = 8.0f;

float SmoothStep(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

}  // namespace

void VehicleAudio::OnStart() {
    _car = gameObject().GetComponent<VehicleController>();
    EngineCharacter c;
    c.cylinders = cylinders;
    c.idleHz = idleHz;
    c.tone = tone;
    c.roughness = roughness;
    c.intakeNoise = intakeNoise;
    _engine = std::make_shared<EngineSound>(c);
    if (!source) {
        auto& s = gameObject().AddComponent<AudioSource>();
        s.playOnAwake = false;
        s.spatialBlend = 0.6f;
        s.minDistance = HeardFullWithin;
        source = &s;
    }
    source->generator = _engine;
    source->bus = AudioBus::Engine;
    source->loop = true;
    if (skidSource) skidSource->volume = 0.0f;
    Follow();
    if (IsActiveAndEnabled() && source->IsActiveAndEnabled() && !source->isPlaying()) source->Play();
}

void VehicleAudio::OnEnable() {
    if (source && source->IsActiveAndEnabled() && !source->isPlaying()) source->Play();
}

void VehicleAudio::OnDisable() {
    if (source && !source->IsDestroyed()) source->Stop();
    SetHorn(false);
}

void VehicleAudio::SetHorn(bool on) {
    AudioSystem* system = AudioSystem::Current();
    if (!on || !system || !IsActiveAndEnabled()) {
        if (_horn && system) system->Device().Stop(_horn);
        _horn = 0;
        return;
    }
    if (_horn && system->Device().IsPlaying(_horn)) return;
    static const AudioClipRef clip = AudioClipRef::Find("horn");
    VoiceSettings v;
    v.clip = clip.clip;
    v.loop = true;
    v.bus = AudioBus::Effects;
    v.volume = hornVolume;
    v.spatial = true;
    v.spatialBlend = 0.6f;
    v.minDistance = HeardFullWithin;
    v.position = transform().Position();
    _horn = system->Device().Play(v);
}

void VehicleAudio::OnUpdate() {
    Follow();
    if (_horn)
        if (AudioSystem* system = AudioSystem::Current()) system->Device().SetPosition(_horn, transform().Position());
}

void VehicleAudio::Follow() {
    if (!_car || !source) return;
    const float revs = _car->RevsShare();
    _pitch = minPitch + (maxPitch - minPitch) * revs;
    // The load is what the driver asks of the engine: throttle, none while braking.
    _load = _car->Braking() ? 0.0f : std::clamp(std::fabs(_car->throttleInput()), 0.0f, 1.0f);
    if (_engine) {
        _engine->SetPitch(_pitch);
        _engine->SetLoad(_load);
    }
    source->volume = idleVolume + (fullVolume - idleVolume) * std::clamp(0.55f * revs + 0.45f * _load, 0.0f, 1.0f);

    if (skidSource) {
        float slip = 0.0f;
        for (WheelCollider* w : _car->Wheels()) {
            if (!w) continue;
            WheelHit hit;
            if (w->GetGroundHit(hit)) slip = std::max(slip, std::fabs(hit.sidewaysSlip));
        }
        // Heard from a light slide (the marks start at 0.3) to full at a broadside.
        const float target = SmoothStep((slip - 0.15f) / 0.75f);
        // Rises at once, dies away over a fifth of a second: no flutter at a wavering slip.
        const float fall = 1.0f - std::exp(-Time::deltaTime() / 0.2f);
        _skid = target > _skid ? target : _skid + (target - _skid) * fall;
        skidSource->volume = skidVolume * _skid;
        skidSource->pitch = skidPitch * (0.92f + 0.16f * _skid);
    }
}

float VehicleAudio::ImpactLevel(float speed) const {
    if (speed < 0.4f) return 0.0f;  // resting contact, not a hit
    // Loudness grows with the hit's energy; a touch is still heard.
    const float x = std::clamp(speed / std::max(impactFullSpeed, 0.1f), 0.0f, 1.0f);
    return impactVolume * std::clamp(0.12f + 0.88f * std::sqrt(x), 0.0f, 1.0f);
}

void VehicleAudio::OnCollisionBegin(const Collision& collision) {
    AudioSystem* system = AudioSystem::Current();
    if (!system || !IsActiveAndEnabled()) return;
    const float level = ImpactLevel(collision.relativeSpeed);
    if (level <= 0.0f) return;
    // One hit touches several of the car's colliders at once: one sound.
    const double now = Time::time();
    if (_lastImpact >= 0.0 && now - _lastImpact < 0.12) return;
    _lastImpact = now;
    static const AudioClipRef clip = AudioClipRef::Find("impact");
    VoiceSettings v;
    v.clip = clip.clip;
    v.bus = AudioBus::Effects;
    v.volume = level;
    // A harder hit is a bigger, lower crunch.
    v.pitch = 1.08f - 0.16f * std::clamp(collision.relativeSpeed / std::max(impactFullSpeed, 0.1f), 0.0f, 1.0f);
    v.spatial = true;
    v.spatialBlend = 0.6f;
    v.minDistance = HeardFullWithin;
    v.position = collision.point;
    system->Device().Play(v);
}

}  // namespace Platform
