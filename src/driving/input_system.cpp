#include "driving/input_system.h"

#include "platform/engine/scene.h"
#include "platform/input/input.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "platform/vehicle/camera_manager.h"
#include "platform/vehicle/steering_wheel.h"
#include "platform/vehicle/vehicle_controller.h"

using Platform::Input;

void InputSystem::OnStart() {
    StartSequence(StartingSequence());
    ShowReverse();
}

Platform::Sequence InputSystem::StartingSequence() {
    if (autoSwitch) controllType = InputType::Mobile;
    camManager = GetComponent<Platform::CameraManager>();
    const int type = Platform::PlayerPrefs::GetInt("ControlType", 0);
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

void InputSystem::OnUpdate() {
    if (!ControllerAlive()) return;
    if (controllType == InputType::Keyboard) {
        const float vertical = Input::GetAxis("Vertical");
        motorInput = vertical > 0 ? (reversing ? -1.0f : 1.0f) : 0.0f;
        steerInput = Input::GetAxis("Horizontal");
        handBrake = Input::GetKey("space") || vertical < 0;
        if (Input::GetKeyDown("c") && camManager) camManager->NextCamera();
        // A game controller's buttons and the reverse key.
        if (Input::GetKeyDown("pad y")) NextCamera();
        if (Input::GetKeyDown("r") || Input::GetKeyDown("pad x")) ToggleReverse();
        handBrake = handBrake || Input::GetKey("pad a");
        // On-screen controls held while the keys rest.
        if (motorInput == 0 && _buttonMotor != 0) motorInput = reversing ? -_buttonMotor : _buttonMotor;
        if (steerInput == 0 && _buttonSteer != 0) steerInput = _buttonSteer;
        handBrake = handBrake || _buttonBrake;
    }
    if (steeringWheel && steeringWheel->IsActiveAndEnabled() && steerInput == 0 && steeringWheel->Angle() != 0)
        steerInput = steeringWheel->Value();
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
