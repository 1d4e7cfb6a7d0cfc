/*
 * Shows the loading object, if one is set, before asking for the named scene; Exit quits the
 * application.
 */
#include "scenes/main_menu.h"

#include "platform/app/application.h"
#include "platform/data/scene_manager.h"

void MainMenu::LoadLevel(std::string name) {
    if (Loading) Loading->SetActive(true);
    Platform::SceneManager::LoadScene(name);
}

void MainMenu::Exit() { Platform::Application::Quit(); }
