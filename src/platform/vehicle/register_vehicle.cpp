/*
 * Ties each vehicle component type to a name string, and its members to string keys, through the
 * registry. Field takes a pointer to a public data member, Operation a pointer to a method, and
 * Readable a lambda that works out a value from a const object. State that the controller, the
 * audio and the steering wheel keep private, such as the gear or the wheel's angle, is therefore
 * exposed through their getters. The chains do not depend on one another.
 */
#include "platform/vehicle/register_vehicle.h"

#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/data/registry.h"
#include "platform/physics/wheel_collider.h"
#include "platform/ui/canvas.h"
#include "platform/vehicle/camera_manager.h"
#include "platform/vehicle/indicator_lights.h"
#include "platform/vehicle/steering_wheel.h"
#include "platform/vehicle/vehicle_audio.h"
#include "platform/vehicle/vehicle_controller.h"

namespace Platform {

// The compiler checks the member pointers, so renaming a member breaks the build here. The keys
// are plain text that it does not compare with the members.
void RegisterVehicleComponents() {
    // Speed drops its sign: reversing at -10 km/h reads 10, and the direction shows in gear, which
    // is -1 in reverse. Throttle is the pedal as SetInputs clamped it, so it is negative while
    // braking from forward motion too.
    Register<VehicleController>("Platform.VehicleController")
        .Field("enginePower", &VehicleController::enginePower)
        .Field("maxSpeed", &VehicleController::maxSpeed)
        .Field("brakePower", &VehicleController::brakePower)
        .Field("maxSteerAngle", &VehicleController::maxSteerAngle)
        .Field("maxReverseSpeed", &VehicleController::maxReverseSpeed)
        .Field("handbrakeTorque", &VehicleController::handbrakeTorque)
        .Field("downforce", &VehicleController::downforce)
        .Field("idleRpm", &VehicleController::idleRpm)
        .Field("maxRpm", &VehicleController::maxRpm)
        .Field("gearRatios", &VehicleController::gearRatios)
        .Field("finalDrive", &VehicleController::finalDrive)
        .Field("reverseRatio", &VehicleController::reverseRatio)
        .Field("frontWheelDrive", &VehicleController::frontWheelDrive)
        .Field("brakeLightsName", &VehicleController::brakeLightsName)
        .Field("reverseLightsName", &VehicleController::reverseLightsName)
        .Field("wheels", &VehicleController::wheels)
        .Readable("speed", [](const VehicleController& v) { return std::fabs(v.SpeedKmh()); })
        .Readable("gear", [](const VehicleController& v) { return v.Gear(); })
        .Readable("throttle", [](const VehicleController& v) { return v.throttleInput(); })
        .Readable("steering", [](const VehicleController& v) { return v.steeringInput(); })
        .Readable("handbrake", [](const VehicleController& v) { return v.handbrakeInput() ? 1 : 0; })
        .Readable("rpm", [](const VehicleController& v) { return v.EngineRpm(); });
    // The values from cylinders to intakeNoise are copied into the engine sound once, in OnStart,
    // so later changes do not reach it; pitch and volume limits are read again on every update.
    // With the default limits, pitch at half revs reads 1 + 7 * 0.5 = 4.5. Load reads 0 while
    // braking, handbrake included.
    Register<VehicleAudio>("Platform.VehicleAudio")
        .Field("minPitch", &VehicleAudio::minPitch)
        .Field("maxPitch", &VehicleAudio::maxPitch)
        .Field("idleVolume", &VehicleAudio::idleVolume)
        .Field("fullVolume", &VehicleAudio::fullVolume)
        .Field("cylinders", &VehicleAudio::cylinders)
        .Field("idleHz", &VehicleAudio::idleHz)
        .Field("tone", &VehicleAudio::tone)
        .Field("roughness", &VehicleAudio::roughness)
        .Field("intakeNoise", &VehicleAudio::intakeNoise)
        .Field("source", &VehicleAudio::source)
        .Field("skidSource", &VehicleAudio::skidSource)
        .Field("skidVolume", &VehicleAudio::skidVolume)
        .Field("skidPitch", &VehicleAudio::skidPitch)
        .Field("impactVolume", &VehicleAudio::impactVolume)
        .Field("impactFullSpeed", &VehicleAudio::impactFullSpeed)
        .Field("hornVolume", &VehicleAudio::hornVolume)
        .Readable("horn", [](const VehicleAudio& a) { return a.HornOn() ? 1.0 : 0.0; })
        .Readable("pitch", [](const VehicleAudio& a) { return double(a.Pitch()); })
        .Readable("load", [](const VehicleAudio& a) { return double(a.Load()); })
        .Readable("skid", [](const VehicleAudio& a) { return double(a.SkidLevel()); });
    Register<CameraManager>("Platform.CameraManager")
        .Field("cameras", &CameraManager::cameras)
        .Field("currentIndex", &CameraManager::currentIndex)
        .Field("allowChange", &CameraManager::allowChange)
        .Operation("NextCamera", &CameraManager::NextCamera)
        .Operation("ActivateCamera", &CameraManager::ActivateCamera);
    // Centre() counts y from the bottom, hence the flip: on a screen 1080 high, 200 reads as 880.
    // OnUpdate also recomputes the centre, so Reinit matters only to a caller that needs it before
    // the next update.
    Register<SteeringWheel>("Platform.SteeringWheel")
        .Field("maxAngle", &SteeringWheel::maxAngle)
        .Field("returnSpeed", &SteeringWheel::returnSpeed)
        .Operation("Reinit", &SteeringWheel::Reinit)
        .Readable("angle", [](const SteeringWheel& w) { return w.Angle(); })
        .Readable("held", [](const SteeringWheel& w) { return w.Held() ? 1 : 0; })
        // Screen pixels from the top-left corner, as a screenshot (and a script's touch) has them.
        .Readable("centre.x", [](const SteeringWheel& w) { return w.Centre().x; })
        .Readable("centre.y", [](const SteeringWheel& w) { return float(Canvas::ScreenHeight()) - w.Centre().y; });
    // A pointer to the active member runs none of the code in SetActive; that method is reached
    // through its own Operation.
    Register<IndicatorLights>("Platform.IndicatorLights")
        .Field("target", &IndicatorLights::target)
        .Field("active", &IndicatorLights::active)
        .Field("period", &IndicatorLights::period)
        .Field("leftName", &IndicatorLights::leftName)
        .Field("rightName", &IndicatorLights::rightName)
        .Operation("SetActive", &IndicatorLights::SetActive);
}

}  // namespace Platform
