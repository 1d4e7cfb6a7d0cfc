#pragma once
// The sounds of a car: its engine (made while it plays, see EngineSound), pitched
// with the revs and shaped by the throttle; its one tyre sound, as loud as the
// hardest-sliding wheel slides; and its impacts, as loud as the hit was hard.
// The character of each car's engine is set by the fields below (the car
// templates give each car its own).
#include <cstdint>
#include <memory>

#include "platform/engine/component.h"

namespace Platform {

class AudioSource;
class EngineSound;
class VehicleController;

class VehicleAudio : public Component {
public:
    // The engine's firing rate at idle and at the rev limit, as multiples of idleHz.
    float minPitch = 1.0f, maxPitch = 8.0f;
    float idleVolume = 0.8f, fullVolume = 1.0f;
    int cylinders = 4;
    float idleHz = 27.0f;      // firings per second at idle (800 rpm in four cylinders)
    float tone = 1.0f;         // the exhaust's resonances: above 1 brighter and smaller, below 1 deeper
    float roughness = 0.25f;   // 0 smooth .. 1 rough
    float intakeNoise = 0.3f;  // 0 .. 1: intake roar and hiss under load
    AudioSource* source = nullptr;  // null: an own engine source

    // The tyres: one sound for the whole car, started and stopped by the
    // wheels' skid marks; its level and pitch follow the largest sideways slip.
    AudioSource* skidSource = nullptr;
    float skidVolume = 0.8f;
    float skidPitch = 1.0f;
    // Impacts: a hit at impactFullSpeed m/s or more is heard at impactVolume.
    float impactVolume = 1.0f;
    float impactFullSpeed = 8.0f;
    float hornVolume = 0.6f;

    // The horn sounds from on until off (the player's horn key or button).
    void SetHorn(bool on);
    bool HornOn() const { return _horn != 0; }

    float Pitch() const { return _pitch; }
    float Load() const { return _load; }
    float SkidLevel() const { return _skid; }  // 0 .. 1 of skidVolume
    // The level an impact at this speed is heard at (0: not heard).
    float ImpactLevel(float speed) const;

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnCollisionBegin(const Collision& collision) override;

private:
    void Follow();
    VehicleController* _car = nullptr;
    std::shared_ptr<EngineSound> _engine;
    float _pitch = 1;
    float _load = 0;
    float _skid = 0;
    double _lastImpact = -1.0;
    std::uint64_t _horn = 0;  // its voice, 0 when silent
};

}  // namespace Platform
