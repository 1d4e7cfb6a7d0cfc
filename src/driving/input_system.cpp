#include "driving/input_system.h"

#include <algorithm>
#include <cmath>

#include "core/pref_keys.h"
#include "platform/engine/scene.h"
#include "platform/input/input.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/input_log.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "platform/vehicle/camera_manager.h"
#include "platform/vehicle/steering_wheel.h"
#include "platform/vehicle/vehicle_controller.h"

namespace PrefKeys = TorvikGame::PrefKeys;

using Platform::Input;

void InputSystem::OnStart() {
    StartSequence(StartingSequence());
    ShowReverse();
}

Platform::Sequence InputSystem::StartingSequence() {
    if (autoSwitch) controllType = InputType::Mobile;
    camManager = GetComponent<Platform::CameraManager>();
    const int type = Platform::PlayerPrefs::GetInt(PrefKeys::ControlType, 0);
    if (arrowKeys) arrowKeys->SetActive(type == 1);
    // The on-screen wheel is the steering of type 0; the arrows replace it in type 1.
    if (steeringWheel) steeringWheel->gameObject().SetActive(type == 0);
    co_await Platform::WaitEndOfFrame();
    controller = gameObject().GetScene() ? gameObject().GetScene()->FindObjectOfType<Platform::VehicleController>() : nullptr;
    _controllerRef = Platform::WeakRef<Platform::VehicleController>(controller);
    _controllerRB = controller ? controller->GetComponent<Platform::RigidBody>() : nullptr;
}

bool InputSystem::ControllerAlive() const {
    return controller && _controllerRef.get() == controller && !controller->gameObject().IsMarkedForDestruction();
}

namespace {
// Seconds for a key's pedal to come fully in: the throttle gently, the brake briskly.
constexpr float kThrottleRampSeconds = 0.3f;
constexpr float kBrakeRampSeconds = 0.15f;

float KeyDirection(const char* pos1, const char* pos2, const char* neg1, const char* neg2) {
    return float(Input::GetKey(pos1) || Input::GetKey(pos2)) - float(Input::GetKey(neg1) || Input::GetKey(neg2));
}
}  // namespace

// Per frame: what does not act on the car (the camera).
void InputSystem::OnUpdate() {
    if (!ControllerAlive()) return;
    if (controllType != InputType::Keyboard) return;
    if (Input::GetKeyDown("c") && camManager) camManager->NextCamera();
    if (Input::GetKeyDown("pad y")) NextCamera();
}

// Per step: everything that drives the car, so a drive is the same at any frame rate.
void InputSystem::OnPhysicsStep(float step) {
    if (!ControllerAlive()) return;
    if (controllType == InputType::Keyboard) {
        if (Input::GetKeyDownInStep("r") || Input::GetKeyDownInStep("pad x")) ToggleReverse();
        // Keys (and held on-screen pedals) ramp in; an analog axis acts as it is.
        const float vertical = Input::GetAxisRaw("Vertical");
        float keys = KeyDirection("up", "w", "down", "s");
        if (std::fabs(vertical) < 1.0f) keys = 0;  // a controller's pedal wins over the keys
        if (keys == 0 && vertical == 0 && _buttonMotor != 0) keys = _buttonMotor > 0 ? 1.0f : -1.0f;
        const bool digital = keys != 0;
        float pedal = vertical;  // >0 drives, <0 brakes then reverses (in the reverse mode the other way round)
        if (digital) {
            // A pedal against the motion is a brake, which bites at once.
            const float v = controller->SpeedKmh();
            const float want = keys * (reversing ? -1.0f : 1.0f);
            const bool braking = (want < 0 && v > 1) || (want > 0 && v < -1);
            if (_keyPedal * keys < 0) _keyPedal = 0;  // the other key: start from nothing
            const float rate = step / (braking ? kBrakeRampSeconds : kThrottleRampSeconds);
            _keyPedal = std::clamp(_keyPedal + keys * rate, -1.0f, 1.0f);
            pedal = _keyPedal;
        } else {
            _keyPedal = 0;
        }
        motorInput = reversing ? -pedal : pedal;
        if (motorInput == 0) motorInput = 0;  // no negative zero in the readings
        steerInput = Input::GetAxisRaw("Horizontal");
        handBrake = Input::GetKey("space") || Input::GetKey("pad a");
        // On-screen controls held while the keys rest.
        if (steerInput == 0 && _buttonSteer != 0) steerInput = _buttonSteer;
        handBrake = handBrake || _buttonBrake;
    }
    if (steeringWheel && steeringWheel->IsActiveAndEnabled() && steerInput == 0 && steeringWheel->Angle() != 0)
        steerInput = steeringWheel->Value();
    // A career attempt records what reaches the car, or a replay puts its logged step in its place.
    Platform::StepInput in{motorInput, steerInput, handBrake, reversing,
                           static_cast<std::uint8_t>(camManager ? camManager->currentIndex : 0)};
    Platform::InputRecorder::Step(gameObject().GetScene(), in);
    motorInput = in.throttle;
    steerInput = in.steering;
    handBrake = in.handbrake;
    if (in.reversing != reversing) SetReversing(in.reversing);
    if (camManager && Platform::InputRecorder::Playing() && in.camera != camManager->currentIndex)
        camManager->ActivateCamera(in.camera);
    controller->SetInputs(motorInput, steerInput, handBrake);
}

void InputSystem::ThrottleForward() {
    motorInput = 1;
    _buttonMotor = 1;
    _forwardHeld = true;
}

void InputSystem::ThrottleBackwards() {
    motorInput = -1;
    _buttonMotor = -1;
    _backwardsHeld = true;
}

void InputSystem::ThrottleRelease() {
    motorInput = 0;
    _buttonMotor = 0;
    _forwardHeld = _backwardsHeld = false;
}

void InputSystem::ForwardRelease() {
    _forwardHeld = false;
    _buttonMotor = _backwardsHeld ? -1.0f : 0.0f;
    motorInput = _buttonMotor;
}

void InputSystem::BackwardsRelease() {
    _backwardsHeld = false;
    _buttonMotor = _forwardHeld ? 1.0f : 0.0f;
    motorInput = _buttonMotor;
}

void InputSystem::HandBrake() {
    if (!_controllerRB || !ControllerAlive()) return;
    motorInput = _controllerRB->IsSleeping() ? -1.0f : 0.0f;
    _buttonMotor = motorInput;
}

void InputSystem::Steer(bool state) {
    steerInput = state ? 1.0f : -1.0f;
    _buttonSteer = steerInput;
}

void InputSystem::SteerRelease() {
    _buttonSteer = 0;
    if (controllType == InputType::Mobile) steerInput = 0;
}

void InputSystem::Brake(bool state) {
    handBrake = state;
    _buttonBrake = state;
}

void InputSystem::ToggleReverse() { SetReversing(!reversing); }

void InputSystem::SetReversing(bool on) {
    reversing = on;
    ShowReverse();
}

void InputSystem::NextCamera() {
    if (camManager) camManager->NextCamera();
}

void InputSystem::ShowReverse() {
    if (reverseImage) {
        const std::string& sprite = reversing ? reverseOnSprite : reverseOffSprite;
        if (!sprite.empty()) reverseImage->SetSprite(sprite);
    }
    if (gearText) gearText->SetText(reversing ? "R" : "D");
}
