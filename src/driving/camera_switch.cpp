/*
 * Start puts the scene's main camera in entry 0; each NextCamera call then steps the index and
 * leaves at most one listed camera active.
 */
#include "driving/camera_switch.h"

#include "platform/engine/scene.h"

TorvikGame::Channel<int> CameraSwitch::OnStarChanged;
TorvikGame::Channel<> CameraSwitch::OnHideMainCamera;

void CameraSwitch::OnStart() {
    Platform::Scene* scene = gameObject().GetScene();
    mainCamera = scene ? scene->Find("Main Camera") : nullptr;
    if (cameras.empty()) cameras.push_back(mainCamera);
    else cameras[0] = mainCamera;
}

void CameraSwitch::NextCamera() {
    if (cameras.empty()) return;
    // With three cameras the index runs 0, 1, 2, then back to 0.
    currentCamera = currentCamera < static_cast<int>(cameras.size()) - 1 ? currentCamera + 1 : 0;
    SelectCamera(currentCamera);
}

void CameraSwitch::SelectCamera(int id) {
    for (auto* c : cameras)
        if (c) c->SetActive(false);
    // A null entry is still a stop in the cycle, with all listed cameras off.
    if (id >= 0 && id < static_cast<int>(cameras.size()) && cameras[static_cast<std::size_t>(id)])
        cameras[static_cast<std::size_t>(id)]->SetActive(true);
}
