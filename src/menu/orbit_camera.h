#pragma once
// Drives the free-look camera rig on its object with a one-finger drag: the
// rig's own axis reading is switched off and the finger's movement becomes its
// two input values.
#include "platform/engine/component.h"

namespace Platform {
class FreeLookCam;
}

namespace TorvikGame::Menu {

class OrbitCamera : public Platform::Component {
public:
    float _xPosition = 10;
    float _yPosition = 10;
    float _xMobileSpeedDivider = 50;
    float _yMobileSpeedDivider = 35;
    bool _validate = false;
    Platform::FreeLookCam* _freeLookCamera = nullptr;

    static constexpr const char* XAxisName = "Mouse X";
    static constexpr const char* YAxisName = "Mouse Y";
    static constexpr int MouseLeftButton = 0;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    // Edit-time placement at the default axis values (run by --check-data style tools and tests).
    void Validate();

private:
    bool IsPointerOverUI() const;
    void MobileInput();
    void SetDefaultPosition();
    void ResetInput();
    void DesktopInput();
};

}  // namespace TorvikGame::Menu
