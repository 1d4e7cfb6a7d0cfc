#pragma once
// Gathers the driver's input and hands it to the car's vehicle controller
// every physics step: throttle, steering and handbrake, from the keyboard (and
// a game controller through the same axes) or from on-screen buttons.
//
// Keys: up/W drives, down/S brakes and, once the car stands, reverses (as the
// on-screen BRAKE does), Space is the handbrake. A key's throttle comes in over
// a few tenths of a second, so a tap is a gentle nudge; a controller's or a
// scripted axis value acts as it is.
//
// Reverse: the keyboard's forward throttle drives backwards while `reversing`
// is set. R on the keyboard, X on a controller and the on-screen R/D button
// (ToggleReverse) switch it; the reverse indicator shows it. On-screen buttons
// held in the keyboard type act too, so a mouse or a finger can drive a
// keyboard-type car.
#include <string>

#include "core/channel.h"
#include "platform/engine/component.h"

namespace Platform {
class VehicleController;
class RigidBody;
class CameraManager;
class UiImage;
class Text;
class SteeringWheel;
}  // namespace Platform

enum class InputType { Keyboard = 0, Mobile = 1 };

class InputSystem : public Platform::Component {
public:
    // Designer-set.
    InputType controllType = InputType::Keyboard;
    bool autoSwitch = false;
    Platform::UiImage* reverseImage = nullptr;
    std::string reverseOffSprite;
    std::string reverseOnSprite;
    Platform::SceneObject* arrowKeys = nullptr;
    Platform::Text* gearText = nullptr;                // shows "R" or "D" beside the reverse button
    Platform::SteeringWheel* steeringWheel = nullptr;  // its angle steers while it is turned

    Platform::VehicleController* controller = nullptr;
    Platform::CameraManager* camManager = nullptr;

    float motorInput = 0;
    float steerInput = 0;
    bool handBrake = false;
    bool reversing = false;

    // On-screen buttons.
    void ThrottleForward();
    void ThrottleBackwards();
    void ThrottleRelease();
    // The pedals let go one at a time: GAS and BRAKE may be held by two fingers, and
    // lifting one leaves the other acting.
    void ForwardRelease();
    void BackwardsRelease();
    void HandBrake();
    void Steer(bool state);
    void SteerRelease();
    void Brake(bool state);
    // Engages or leaves the reverse gear for the forward throttle.
    void ToggleReverse();
    void SetReversing(bool on);
    // The camera button: the next camera of the camera manager.
    void NextCamera();

    void SubscribeSkidEnable(const TorvikGame::Channel<>::Callback& cb) { OnSkidEnable.Subscribe(cb); }
    void UnsubscribeSkidEnable(const TorvikGame::Channel<>::Callback& cb) { OnSkidEnable.Unsubscribe(cb); }

    void OnStart() override;
    void OnUpdate() override;
    void OnPhysicsStep(float step) override;


private:
    Platform::Sequence StartingSequence();
    void SendSkidEnable() { OnSkidEnable.Send(); }
    void ShowReverse();
    bool ControllerAlive() const;

    Platform::RigidBody* _controllerRB = nullptr;
    Platform::WeakRef<Platform::VehicleController> _controllerRef;
    TorvikGame::Channel<> OnSkidEnable;
    // What the on-screen buttons hold, for the keyboard type's merge.
    float _buttonMotor = 0;
    bool _forwardHeld = false;
    bool _backwardsHeld = false;
    float _buttonSteer = 0;
    bool _buttonBrake = false;
    float _keyPedal = 0;  // the keys' pedal as it ramps in, -1..1
};
