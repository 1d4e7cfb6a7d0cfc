#pragma once
// Cycles a list of camera objects from a designer-wired button; entry 0 is
// the scene's "Main Camera".
#include <vector>

#include "core/channel.h"
#include "platform/engine/component.h"

class CameraSwitch : public Platform::Component {
public:
    Platform::SceneObject* mainCamera = nullptr;
    std::vector<Platform::SceneObject*> cameras;
    int currentCamera = 0;

    static TorvikGame::Channel<int> OnStarChanged;
    static TorvikGame::Channel<> OnHideMainCamera;
    static void SendHideMainCamera() { OnHideMainCamera.Send(); }

    void NextCamera();
    void OnStart() override;

private:
    void SelectCamera(int id);
};
