#pragma once
// Switches the dragging of an orbit camera on and off.
#include "platform/engine/component.h"

class CameraMove;

class DragCamera : public Platform::Component {
public:
    CameraMove* cm = nullptr;
    static constexpr const char* DefaultCameraName = "Camera-4-Orbit";

    void OnStart() override;
    void EnableDrag(bool state);

private:
    Platform::Sequence FindCamera();
};
