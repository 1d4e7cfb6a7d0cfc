/*
 * Binds the names used in scene data to the scene components and their C++ members, so that data
 * can set fields and call operations by text. The names are a contract: renaming one here breaks
 * the scene data that uses it.
 */
#include "scenes/register_scenes.h"

#include "platform/data/registry.h"
#include "scenes/loading_bar.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "scenes/main_scene_loader.h"
#include "scenes/scene_loader.h"
#include "scenes/scene_transition.h"

namespace TorvikGame::Scenes {

void RegisterSceneComponents() {
    using Platform::Register;
    // The two switch operations are bound to the ByNumber forms because a wired event passes the
    // scene as an int; 2 becomes City.
    Register<SceneTransition>("TorvikGame.Scenes.SceneTransition")
        .Operation("OnAnimationOver", &SceneTransition::OnAnimationOver)
        .Operation("AllowSceneActivation", &SceneTransition::AllowSceneActivation)
        .Operation("SwitchScene", &SceneTransition::SwitchSceneByNumber)
        .Operation("SwitchSceneQuickly", &SceneTransition::SwitchSceneQuicklyByNumber);
    Register<SceneLoader>("TorvikGame.Scenes.SceneLoader")
        .Operation("LoadLevels", &SceneLoader::LoadLevels)
        .Operation("LoadTraffic", &SceneLoader::LoadTraffic)
        .Operation("LoadGarage", &SceneLoader::LoadGarage);
    Register<MainSceneLoader>("TorvikGame.Scenes.MainSceneLoader").Field("_loader", &MainSceneLoader::_loader);
    // Loaded is static, so the lambda ignores the bar it is given.
    Register<LoadingBar>("TorvikGame.Scenes.LoadingBar")
        .Field("_fill", &LoadingBar::_fill)
        .Field("_label", &LoadingBar::_label)
        .Field("_idleText", &LoadingBar::_idleText)
        .Field("_loadingText", &LoadingBar::_loadingText)
        .Readable("loaded", [](const LoadingBar&) { return LoadingBar::Loaded(); });
}

}  // namespace TorvikGame::Scenes
