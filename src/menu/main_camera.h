#pragma once
// The garage's main camera, which steps aside (its object is deactivated) on OnHideMainCamera.
#include "platform/engine/component.h"

namespace TorvikGame::Menu::MainCamera {

class MainCamera : public Platform::Component {
public:
    void OnCreate() override;
    void OnDestroy() override;
    void Enable() { gameObject().SetActive(false); }
};

}  // namespace TorvikGame::Menu::MainCamera
