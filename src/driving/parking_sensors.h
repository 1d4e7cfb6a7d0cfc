#pragma once
// The car's parking sensors: how far the nearest solid thing stands ahead of the
// front bumper and behind the rear one, measured every physics step from the
// simulated pose (the car itself, triggers, the ground and anything hitched to
// the car are not obstacles). Below `listenBelowKmh`, something within `range`
// beeps, faster as it nears, and a steady tone sounds within `steadyWithin`;
// distance bars show on screen meanwhile. The player switches them off in the
// settings ("ParkingSensors": 3 on, 0 off; on until the player chooses).
#include <cstdint>

#include "core/pref_keys.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/ui_rect.h"

namespace Platform {
class RigidBody;
class VehicleController;
}  // namespace Platform

class ParkingSensors : public Platform::Component {
public:
    static constexpr const char* SettingKey = TorvikGame::PrefKeys::ParkingSensors;
    // Whether the player has them on (absent: on).
    static bool SwitchedOn();

    // Where the rays start, in the car's frame (x right, y up, z forward): the middle
    // of each bumper's face; the rays fan across `halfWidth` either side.
    Platform::Vec3 front{0, 0.45f, 2.0f};
    Platform::Vec3 rear{0, 0.45f, -2.0f};
    float halfWidth = 0.8f;
    float reach = 3.0f;           // m: how far the rays look; a clear side reads this
    float range = 1.5f;           // m: beeps within this
    float steadyWithin = 0.3f;    // m: a steady tone within this
    float slowInterval = 0.8f;    // s between beeps at the edge of the range
    float fastInterval = 0.12f;   // s between beeps just outside the steady tone
    float listenBelowKmh = 15.0f; // faster than this the sensors keep quiet
    float volume = 0.45f;

    // What the sensors found at the last step, metres from each bumper.
    float FrontDistance() const { return _front; }
    float RearDistance() const { return _rear; }
    float Nearest() const;
    // Whether they beep now (on, slow enough, something in range, the car driven, no window open).
    bool Listening() const { return _listening; }
    bool Steady() const;
    // Seconds between beeps now: 0 when silent or steady.
    float Interval() const;
    // Beeps a second now: 0 when silent; the steady tone counts as SteadyRate.
    static constexpr float SteadyRate = 20.0f;
    float Rate() const;
    // The beep interval at a distance (the curve of the sound, for tests and bars).
    float IntervalAt(float distance) const;
    std::uint64_t BeepCount() const { return _beeps; }
    // Where the distance panel stands on a screen of this size, pixels from the top left:
    // left of the speedometer, in the drive canvas's units scaled with the screen's width.
    static Platform::UiRect PanelRect(int screenWidth, int screenHeight);

    void OnStart() override;
    void OnDisable() override;
    void OnPhysicsStep(float step) override;
    void OnUpdate() override;
    void OnOverlay(Platform::Overlay& overlay) override;

private:
    float Measure(const Platform::Vec3& origin, const Platform::Quat& rotation, float sign) const;
    void SetTone(bool on);
    void Silence();

    Platform::RigidBody* _body = nullptr;
    Platform::VehicleController* _car = nullptr;
    float _front = 0, _rear = 0;
    bool _listening = false;
    bool _switchedOn = true;
    float _sinceBeep = 0;
    bool _beepNow = true;
    std::uint64_t _tone = 0;  // the steady tone's voice, 0 when silent
    std::uint64_t _beeps = 0;
};
