#pragma once
// A set of camera objects of which exactly one is active.
#include <vector>

#include "platform/engine/component.h"

namespace Platform {

class SceneObject;

class CameraManager : public Component {
public:
    std::vector<SceneObject*> cameras;
    int currentIndex = 0;
    bool allowChange = true;

    // When changes are allowed: the next camera (wrapping to 0), only that one active.
    void NextCamera();
    // Only the camera at index active; currentIndex and allowChange are left alone.
    void ActivateCamera(int index);

    void OnStart() override;
};

}  // namespace Platform
