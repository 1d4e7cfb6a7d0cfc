/*
 * Passes the button's scene name straight to the scene manager.
 */
#include "scenes/load_scene_button.h"

#include "platform/data/scene_manager.h"

void LoadSceneButton::Load() { Platform::SceneManager::LoadScene(_sceneName); }
