/*
 * Hands the garage switch to the wired loader as a timed sequence, or logs a warning and does
 * nothing more.
 */
#include "scenes/main_scene_loader.h"

#include "platform/app/log.h"
#include "scenes/scene_loader.h"

namespace TorvikGame::Scenes {

void MainSceneLoader::OnStart() {
    if (!_loader) {
        Platform::Log::Warning("MainSceneLoader has no _loader: the garage will not open");
        return;
    }
    StartSequence(_loader->LoadGarageAfterTime(Time));
}

}  // namespace TorvikGame::Scenes
