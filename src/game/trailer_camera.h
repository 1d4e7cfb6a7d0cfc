#pragma once
// A volume in which the camera manager shows a trailer camera and camera
// changes are held; the part of the level's checkpoints it belongs to shows.
#include "platform/engine/component.h"

namespace Platform {
class CameraManager;
}

class TrailerCamera : public Platform::Component {
public:
    Platform::CameraManager* manager = nullptr;
    int cameraIndex = 0;
    Platform::SceneObject* helpArrow = nullptr;
    Platform::SceneObject* checkPoints = nullptr;

    void OnStart() override;
    void OnTriggerBegin(Platform::Collider& other) override;
    void OnTriggerEnd(Platform::Collider& other) override;
};
