/*
 * Switches its own object off at start when the active scene's name contains "Garage".
 */
#include "scenes/menu_camera.h"

#include "platform/data/scene_manager.h"

void MenuCamera::OnStart() {
    if (Platform::SceneManager::ActiveSceneName().find("Garage") != std::string::npos) gameObject().SetActive(false);
}
