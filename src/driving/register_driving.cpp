/*
 * Describes the driving components to the platform's registry, each under a string name. Fields
 * are bound by member pointer, operations by method pointer, and readables by small lambdas that
 * turn live state into a double, with flags as 1 or 0. The compiler checks the pointers but not
 * the strings, so renaming a member leaves its registered name as it was. The entries stand apart
 * from one another, except that CustomInputSystem names InputSystem as its base.
 */
#include "driving/register_driving.h"

#include "driving/camera_switch.h"
#include "driving/horn.h"
#include "driving/car_camera_mount.h"
#include "driving/custom_input_system.h"
#include "driving/input_system.h"
#include "driving/parking_sensors.h"
#include "driving/rear_view.h"
#include "driving/skid_marks.h"
#include "driving/skid_trail.h"
#include "driving/smooth_follow.h"
#include "driving/speedometer.h"
#include "driving/visual_wheel.h"
#include "driving/window_watch.h"
#include "platform/audio/audio_source.h"
#include "platform/data/registry.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/components/camera.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "platform/vehicle/steering_wheel.h"
#include "platform/vehicle/vehicle_controller.h"

namespace {

// Adds the input fields and operations to the caller's builder and returns that same builder, so
// the caller can go on chaining. The strings keep the members' own spelling, controllType
// included.
template <class T> Platform::TypeBuilder<T>& InputFields(Platform::TypeBuilder<T>& b) {
    return b.Field("controllType", &T::controllType)
        .Field("autoSwitch", &T::autoSwitch)
        .Field("reverseImage", &T::reverseImage)
        .Field("reverseOffSprite", &T::reverseOffSprite)
        .Field("reverseOnSprite", &T::reverseOnSprite)
        .Field("arrowKeys", &T::arrowKeys)
        .Field("gearText", &T::gearText)
        .Field("steeringWheel", &T::steeringWheel)
        .Field("reversing", &T::reversing)
        .Operation("ThrottleForward", &T::ThrottleForward)
        .Operation("ThrottleBackwards", &T::ThrottleBackwards)
        .Operation("ThrottleRelease", &T::ThrottleRelease)
        .Operation("ForwardRelease", &T::ForwardRelease)
        .Operation("BackwardsRelease", &T::BackwardsRelease)
        .Operation("HandBrake", &T::HandBrake)
        .Operation("Steer", &T::Steer)
        .Operation("SteerRelease", &T::SteerRelease)
        .Operation("Brake", &T::Brake)
        .Operation("ToggleReverse", &T::ToggleReverse)
        .Operation("SetReversing", &T::SetReversing)
        .Operation("NextCamera", &T::NextCamera);
}

}  // namespace

void RegisterDrivingComponents() {
    using Platform::Register;
    // Held in a local because InputFields takes the builder by non-const reference.
    auto input = Register<InputSystem>("InputSystem");
    InputFields(input)
        .Readable("motorInput", [](const InputSystem& c) { return double(c.motorInput); })
        .Readable("steerInput", [](const InputSystem& c) { return double(c.steerInput); })
        .Readable("handBrake", [](const InputSystem& c) { return c.handBrake ? 1.0 : 0.0; })
        .Readable("reversing", [](const InputSystem& c) { return c.reversing ? 1.0 : 0.0; });
    // Registered after InputSystem, which it names as its base. Its registered name carries the
    // full namespace, unlike the other entries.
    auto custom = Register<TorvikGame::Game::CustomInputSystem>("TorvikGame.Game.CustomInputSystem");
    // The inherited fields and operations are not listed again; the four readables are, with
    // lambdas that take the derived type.
    custom.Base<InputSystem>()
        .Field("_controllType", &TorvikGame::Game::CustomInputSystem::_controllType)
        .Readable("motorInput", [](const TorvikGame::Game::CustomInputSystem& c) { return double(c.motorInput); })
        .Readable("steerInput", [](const TorvikGame::Game::CustomInputSystem& c) { return double(c.steerInput); })
        .Readable("handBrake", [](const TorvikGame::Game::CustomInputSystem& c) { return c.handBrake ? 1.0 : 0.0; })
        .Readable("reversing", [](const TorvikGame::Game::CustomInputSystem& c) { return c.reversing ? 1.0 : 0.0; });

    // The readable's name is spelled "skiding" although it calls Skidding(); anything that looks
    // it up has to use that spelling.
    Register<SkidMarks>("SkidMarks")
        .Field("CorrespondingCollider", &SkidMarks::CorrespondingCollider)
        .Field("skidPrefab", &SkidMarks::skidPrefab)
        .Field("onSlip", &SkidMarks::onSlip)
        .Field("offSlip", &SkidMarks::offSlip)
        .Field("skidSound", &SkidMarks::skidSound)
        .Field("debug", &SkidMarks::debug)
        .Field("roadFX", &SkidMarks::roadFX)
        .Readable("skiding", [](const SkidMarks& c) { return c.Skidding() ? 1.0 : 0.0; });
    // The fields are settings, while the segment count is asked of the trail at each read and
    // widened to double.
    Register<SkidTrail>("SkidTrail")
        .Field("width", &SkidTrail::width)
        .Field("minDistance", &SkidTrail::minDistance)
        .Field("lifetime", &SkidTrail::lifetime)
        .Field("fadeTime", &SkidTrail::fadeTime)
        .Field("maxSegments", &SkidTrail::maxSegments)
        .Field("opacity", &SkidTrail::opacity)
        .Field("rebuildInterval", &SkidTrail::rebuildInterval)
        .Readable("segments", [](const SkidTrail& c) { return double(c.SegmentCount()); });

    // "_distance" with the underscore is the stored field; "distance" and "wantedDistance" are
    // answers from methods, so the names are not interchangeable.
    Register<SmoothFollow>("SmoothFollow")
        .Field("_distance", &SmoothFollow::_distance)
        .Field("_height", &SmoothFollow::_height)
        .Field("_heightDamping", &SmoothFollow::_heightDamping)
        .Field("_rotationDamping", &SmoothFollow::_rotationDamping)
        .Field("_offset", &SmoothFollow::_offset)
        .Field("_minFov", &SmoothFollow::_minFov)
        .Field("_maxFov", &SmoothFollow::_maxFov)
        .Field("_speedDamp", &SmoothFollow::_speedDamp)
        .Field("_clearance", &SmoothFollow::_clearance)
        .Field("_minDistance", &SmoothFollow::_minDistance)
        .Field("_easeOut", &SmoothFollow::_easeOut)
        .Readable("distance", [](const SmoothFollow& f) { return double(f.Distance()); })
        .Readable("wantedDistance", [](const SmoothFollow& f) { return double(f.WantedDistance()); });
    // Press and Release are separate operations, and "sounding" reports the resulting state.
    Register<Horn>("Horn")
        .Field("key", &Horn::key)
        .Operation("Press", &Horn::Press)
        .Operation("Release", &Horn::Release)
        .Readable("sounding", [](const Horn& h) { return h.Sounding() ? 1.0 : 0.0; });
    // Keep reach at or above range: a side with nothing near reads reach, so a smaller value would
    // count as an obstacle in range. Here "front" and "rear" are bumper positions, while
    // "frontDistance" and "rearDistance" are measurements from the last physics step. "interval"
    // is 0 both when silent and when steady; "rate" tells them apart with 0 and 20. With the
    // defaults, 0.9 m gives an interval of 0.46 s and a rate of about 2.2. "beeps" also goes up by
    // one when the steady tone starts.
    Register<ParkingSensors>("ParkingSensors")
        .Field("front", &ParkingSensors::front)
        .Field("rear", &ParkingSensors::rear)
        .Field("halfWidth", &ParkingSensors::halfWidth)
        .Field("reach", &ParkingSensors::reach)
        .Field("range", &ParkingSensors::range)
        .Field("steadyWithin", &ParkingSensors::steadyWithin)
        .Field("slowInterval", &ParkingSensors::slowInterval)
        .Field("fastInterval", &ParkingSensors::fastInterval)
        .Field("listenBelowKmh", &ParkingSensors::listenBelowKmh)
        .Field("volume", &ParkingSensors::volume)
        .Readable("frontDistance", [](const ParkingSensors& p) { return double(p.FrontDistance()); })
        .Readable("rearDistance", [](const ParkingSensors& p) { return double(p.RearDistance()); })
        .Readable("nearest", [](const ParkingSensors& p) { return double(p.Nearest()); })
        .Readable("listening", [](const ParkingSensors& p) { return p.Listening() ? 1.0 : 0.0; })
        .Readable("steady", [](const ParkingSensors& p) { return p.Steady() ? 1.0 : 0.0; })
        .Readable("interval", [](const ParkingSensors& p) { return double(p.Interval()); })
        .Readable("rate", [](const ParkingSensors& p) { return double(p.Rate()); })
        .Readable("beeps", [](const ParkingSensors& p) { return double(p.BeepCount()); });
    // The first four fields are in canvas units on a 1280 x 720 base, not pixels; pitch is in
    // degrees and guideLength in metres. The car's width, tail and axle positions are left out
    // because RearView measures them itself.
    Register<RearView>("RearView")
        .Field("right", &RearView::right)
        .Field("top", &RearView::top)
        .Field("width", &RearView::width)
        .Field("height", &RearView::height)
        .Field("pitch", &RearView::pitch)
        .Field("guideLength", &RearView::guideLength)
        .Field("hideWith", &RearView::hideWith)
        .Readable("showing", [](const RearView& r) { return r.Showing() ? 1.0 : 0.0; });
    // The lambda ignores its instance and asks the static AnyOpen(), so every WindowWatch gives
    // the same answer.
    Register<WindowWatch>("WindowWatch")
        .Field("windows", &WindowWatch::windows)
        .Readable("open", [](const WindowWatch&) { return WindowWatch::AnyOpen() ? 1.0 : 0.0; });
    // InputSystem registers an operation called "NextCamera" too; each is bound to its own class's
    // method.
    Register<CameraSwitch>("CameraSwitch")
        .Field("cameras", &CameraSwitch::cameras)
        .Field("currentCamera", &CameraSwitch::currentCamera)
        .Operation("NextCamera", &CameraSwitch::NextCamera);
    // This pitch belongs to the mount and is separate from RearView's field of the same name.
    Register<CarCameraMount>("CarCameraMount")
        .Field("mode", &CarCameraMount::mode)
        .Field("offset", &CarCameraMount::offset)
        .Field("pitch", &CarCameraMount::pitch)
        .Field("followDamping", &CarCameraMount::followDamping);
    // Speedometer and VisualWheel register only fields, with no operations or readables. This
    // "gearText" is Speedometer's own member, apart from the one on InputSystem.
    Register<Speedometer>("Speedometer").Field("speedText", &Speedometer::speedText).Field("gearText", &Speedometer::gearText);
    Register<VisualWheel>("VisualWheel").Field("wheel", &VisualWheel::wheel);
}
