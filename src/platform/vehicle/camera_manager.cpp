/*
 * Steps through a list of camera objects, switching the others off before the chosen one on; null
 * entries are skipped.
 */
#include "platform/vehicle/camera_manager.h"

#include "platform/engine/scene_object.h"

namespace Platform {

void CameraManager::OnStart() {
    if (currentIndex >= 0 && currentIndex < int(cameras.size())) ActivateCamera(currentIndex);
}

void CameraManager::NextCamera() {
    if (!allowChange || cameras.empty()) return;
    // Three cameras go 0, 1, 2, 0. An index already past the end also returns to 0.
    currentIndex = currentIndex + 1 < int(cameras.size()) ? currentIndex + 1 : 0;
    ActivateCamera(currentIndex);
}

void CameraManager::ActivateCamera(int index) {
    if (index < 0 || index >= int(cameras.size())) return;
    // Deactivate the others first, so two cameras never run together.
    for (int i = 0; i < int(cameras.size()); ++i)
        if (i != index && cameras[std::size_t(i)]) cameras[std::size_t(i)]->SetActive(false);
    if (cameras[std::size_t(index)]) cameras[std::size_t(index)]->SetActive(true);
}

}  // namespace Platform
