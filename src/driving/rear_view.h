#pragma once
// The rear-view picture while the car reverses: a small camera on the car's
// tail, drawn in the top right of the screen clear of the controls and the
// level's panels, with guide lines on the road behind it that bend with the
// steering: where the car's sides will pass over the next metres, red to
// 0.5 m, amber to 1.5 m, green beyond, with a bar across at each.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/ui_rect.h"

namespace Platform {
class Camera;
class VehicleController;
}  // namespace Platform

class InputSystem;

class RearView : public Platform::Component {
public:
    // The picture, in the drive canvas's units (1280 x 720, scaled with the screen's
    // width): `right` in from the right edge, `top` down from the top.
    float right = 120, top = 100, width = 320, height = 180;
    float pitch = 38;           // degrees the camera looks down
    float guideLength = 3.0f;   // metres of the way back the lines show
    // Not shown while this object is active (the top-down camera already sees round the car).
    Platform::SceneObject* hideWith = nullptr;

    bool Showing() const { return _showing; }
    // Where the picture stands on a screen of this size, pixels from the top left.
    Platform::UiRect Frame(int screenWidth, int screenHeight) const;

    void OnStart() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnOverlay(Platform::Overlay& overlay) override;

    // A point on the way back, in the car's frame (x right, z forward, on the ground): the
    // side `side` (-1 left, +1 right) of the rear bumper after backing `back` metres with the
    // front wheels turned `steerDegrees` (+ right).
    static Platform::Vec3 GuidePoint(float back, float side, float steerDegrees, float halfWidth, float bumperZ,
                                     float rearAxleZ, float wheelbase);

private:
    Platform::Sequence FindCar();
    void Measure();
    void Place(const Platform::Transform& car);

    Platform::Camera* _camera = nullptr;
    Platform::WeakRef<Platform::VehicleController> _car;
    Platform::WeakRef<InputSystem> _driver;
    bool _showing = false;
    // The car's measures, in its frame.
    float _halfWidth = 0.9f, _bumperZ = -2.2f, _eyeY = 1.0f, _rearAxleZ = -1.3f, _wheelbase = 2.6f;
};
