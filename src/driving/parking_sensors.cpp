#include "driving/parking_sensors.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "driving/car_rays.h"
#include "driving/window_watch.h"
#include "platform/audio/audio_clip_ref.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/time.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/overlay.h"
#include "platform/vehicle/vehicle_controller.h"

namespace {

// Rays start this far inside the bumper (inside the car, which they pass through),
// so something pressed against it is still seen.
constexpr float Inset = 0.2f;
// A surface facing up this much is road, kerb top or ramp: driven on, not run into.
constexpr float GroundNormalY = 0.6f;
// The outer rays look out to the side by this much, for the corners.
constexpr float CornerDegrees = 30.0f;
// Shapes that only stop the follow camera (tree tops) are not obstacles at bumper height.
constexpr std::uint32_t SensedLayers = ~(1u << 11);

constexpr Platform::Color Panel{0.063f, 0.078f, 0.102f, 0.69f};
constexpr Platform::Color Unlit{1.0f, 1.0f, 1.0f, 0.18f};
constexpr Platform::Color Muted{0.75f, 0.78f, 0.83f, 1.0f};
constexpr Platform::Color White{1.0f, 1.0f, 1.0f, 1.0f};
// Far, nearer, near: the bars from the outside in.
constexpr std::array<Platform::Color, 3> BarColors{
    Platform::Color{0.25f, 0.75f, 0.37f, 1.0f}, Platform::Color{0.95f, 0.72f, 0.02f, 1.0f},
    Platform::Color{0.89f, 0.23f, 0.18f, 1.0f}};

}  // namespace

bool ParkingSensors::SwitchedOn() {
    return !Platform::PlayerPrefs::HasKey(SettingKey) || Platform::PlayerPrefs::GetInt(SettingKey, 0) == 3;
}

void ParkingSensors::OnStart() {
    _body = GetComponent<Platform::RigidBody>();
    _car = GetComponent<Platform::VehicleController>();
    _front = _rear = reach;
    _switchedOn = SwitchedOn();
}

void ParkingSensors::OnDisable() { Silence(); }

float ParkingSensors::Nearest() const { return std::min(_front, _rear); }

bool ParkingSensors::Steady() const { return _listening && Nearest() <= steadyWithin; }

float ParkingSensors::IntervalAt(float distance) const {
    if (distance >= range || distance <= steadyWithin) return 0.0f;
    const float t = (distance - steadyWithin) / std::max(range - steadyWithin, 0.01f);
    return fastInterval + (slowInterval - fastInterval) * t;
}

float ParkingSensors::Interval() const { return _listening ? IntervalAt(Nearest()) : 0.0f; }

float ParkingSensors::Rate() const {
    if (!_listening) return 0.0f;
    if (Steady()) return SteadyRate;
    const float i = Interval();
    return i > 0 ? 1.0f / i : 0.0f;
}

// The nearest obstacle in front of one bumper (sign +1 ahead, -1 behind), metres from its face.
float ParkingSensors::Measure(const Platform::Vec3& origin, const Platform::Quat& rotation, float sign) const {
    const Platform::Vec3 end = sign > 0 ? front : rear;
    const Platform::Vec3 right = rotation * Platform::Vec3(1, 0, 0);
    const Platform::Vec3 ahead = rotation * Platform::Vec3(0, 0, sign);
    const float c = std::cos(glm::radians(CornerDegrees)), s = std::sin(glm::radians(CornerDegrees));
    struct Ray {
        float x;      // across the bumper, in halfWidths
        float side;   // -1 left corner, +1 right corner, 0 straight
    };
    static constexpr std::array<Ray, 7> Rays{
        Ray{-1, 0}, Ray{-0.5f, 0}, Ray{0, 0}, Ray{0.5f, 0}, Ray{1, 0}, Ray{-1, -1}, Ray{1, 1}};
    std::array<Platform::Vec3, Rays.size()> dirs, starts;
    Platform::Vec3 lo(1e30f), hi(-1e30f);
    for (std::size_t i = 0; i < Rays.size(); ++i) {
        const Ray& r = Rays[i];
        dirs[i] = r.side == 0 ? ahead : glm::normalize(ahead * c + right * (r.side * s));
        starts[i] = origin + rotation * Platform::Vec3(end.x + r.x * halfWidth, end.y, end.z) - dirs[i] * Inset;
        const Platform::Vec3 stop = starts[i] + dirs[i] * (reach + Inset);
        lo = glm::min(lo, glm::min(starts[i], stop));
        hi = glm::max(hi, glm::max(starts[i], stop));
    }
    // The fan's shapes are found once for all its rays.
    const Platform::PhysicsWorld::RayFocus focus(lo - Platform::Vec3(0.05f), hi + Platform::Vec3(0.05f));
    float nearest = reach;
    if (focus.Empty(_body)) return nearest;  // nothing but the car near: every ray runs clear
    for (std::size_t i = 0; i < Rays.size(); ++i) {
        const Platform::Vec3& dir = dirs[i];
        Platform::RaycastHit hit;
        if (!CastPastCar(*_body, starts[i], dir, reach + Inset, hit, SensedLayers)) continue;
        if (hit.normal.y > GroundNormalY) continue;  // the ray runs into what the car drives on
        nearest = std::min(nearest, std::max(hit.distance - Inset, 0.0f));
    }
    return nearest;
}

void ParkingSensors::OnPhysicsStep(float) {
    if (!_body || _body->isKinematic) {
        _front = _rear = reach;
        _listening = false;
        return;
    }
    const Platform::Vec3 position = _body->SimulatedPosition();
    const Platform::Quat rotation = _body->SimulatedRotation();
    _front = Measure(position, rotation, 1);
    _rear = Measure(position, rotation, -1);
    const float kmh = glm::length(_body->velocity()) * 3.6f;
    const bool driven = _car && _car->IsActiveAndEnabled() && gameObject().CompareTag("Player");
    _listening = _switchedOn && driven && kmh < listenBelowKmh && Nearest() < range && !WindowWatch::AnyOpen();
}

void ParkingSensors::OnUpdate() {
    _switchedOn = SwitchedOn();
    if (!_listening || !_switchedOn) {
        Silence();
        return;
    }
    const float dt = Platform::Time::deltaTime();
    if (Steady()) {
        SetTone(true);
        _beepNow = true;
        return;
    }
    SetTone(false);
    // The first beep of an approach at once, then one every interval (which shortens as the car nears).
    _sinceBeep += dt;
    if (!_beepNow && (dt <= 0 || _sinceBeep < Interval())) return;
    _beepNow = false;
    _sinceBeep = 0;
    ++_beeps;
    if (Platform::AudioSystem* system = Platform::AudioSystem::Current()) {
        static const Platform::AudioClipRef clip = Platform::AudioClipRef::Find("sensor_beep");
        Platform::VoiceSettings v;
        v.clip = clip.clip;
        v.volume = volume;
        system->Device().Play(v);
    }
}

void ParkingSensors::SetTone(bool on) {
    Platform::AudioSystem* system = Platform::AudioSystem::Current();
    if (!on) {
        if (_tone && system) system->Device().Stop(_tone);
        _tone = 0;
        return;
    }
    if (!system || (_tone && system->Device().IsPlaying(_tone))) return;
    static const Platform::AudioClipRef clip = Platform::AudioClipRef::Find("sensor_tone");
    Platform::VoiceSettings v;
    v.clip = clip.clip;
    v.loop = true;
    v.volume = volume;
    _tone = system->Device().Play(v);
    ++_beeps;
}

void ParkingSensors::Silence() {
    SetTone(false);
    _beepNow = true;  // the next approach beeps at once
    _sinceBeep = 0;
}

Platform::UiRect ParkingSensors::PanelRect(int screenWidth, int screenHeight) {
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    const float k = Platform::Canvas::ScaleFor(Platform::Vec2(w, h), Platform::Vec2(1280, 720), 0);
    // Canvas units: 150 x 110, its right edge 140 left of the screen's middle, its middle 96 up.
    return {w * 0.5f - 290 * k, h - (96 + 55) * k, 150 * k, 110 * k};
}

// Beside the speedometer: a small car seen from above, bars before and behind it
// lighting from the outside in as something nears, and the nearest distance.
void ParkingSensors::OnOverlay(Platform::Overlay& overlay) {
    if (!_listening || !_switchedOn) return;
    const Platform::UiRect panel = PanelRect(overlay.ScreenWidth(), overlay.ScreenHeight());
    const float k = panel.width / 150, x0 = panel.x, y0 = panel.y;
    overlay.Box(panel, Panel, "rounded");
    const float cx = x0 + 36 * k, cy = y0 + 55 * k;
    overlay.Box({cx - 11 * k, cy - 17 * k, 22 * k, 34 * k}, White, "rounded");
    const auto bars = [&](float distance, float dirSign) {
        const int lit = distance < range ? (distance < 0.6f ? 3 : distance < 1.0f ? 2 : 1) : 0;
        for (int i = 0; i < 3; ++i) {
            // i = 0 is the outermost (far) bar.
            const float offset = 22 + (2 - i) * 9;
            const float y = dirSign < 0 ? cy - offset * k - 6 * k : cy + offset * k;
            const bool on = i < lit;
            overlay.Box({cx - (15 + i * 2) * k, y, (30 + i * 4) * k, 6 * k},
                        on ? BarColors[static_cast<std::size_t>(std::min(lit - 1, 2))] : Unlit);
        }
    };
    bars(_front, -1);
    bars(_rear, 1);
    const bool rearNearer = _rear <= _front;
    const float d = Nearest();
    overlay.Label({x0 + 62 * k, y0 + 18 * k, 84 * k, 44 * k}, fmt::format("{:.1f} m", d), 30 * k, White,
                  Platform::TextAlignment::MiddleCenter);
    overlay.Label({x0 + 62 * k, y0 + 62 * k, 84 * k, 28 * k}, rearNearer ? "REAR" : "FRONT", 17 * k, Muted,
                  Platform::TextAlignment::MiddleCenter);
}
