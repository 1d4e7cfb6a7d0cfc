#pragma once
// Steps through fixed cameras with a left and a right arrow: the arrow that
// would leave the list is not interactable.
#include <vector>

#include "platform/engine/component.h"

namespace Platform {
class Button;
}

class ArrowCameraMove : public Platform::Component {
public:
    std::vector<Platform::SceneObject*> Cameras;
    Platform::Button* LeftArrow = nullptr;
    Platform::Button* RightArrow = nullptr;

    void OnStart() override;
    void MoveLeft();
    void MoveRight();
    int CameraIndex() const { return CameraNum; }

private:
    void ShowCamera();
    int CameraNum = 0;
};
