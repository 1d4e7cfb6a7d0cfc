/*
 * Listens to the three scene events from start to destruction and turns each into a switch through
 * SceneTransition. Levels and traffic both open the City scene; only the mode text saved
 * beforehand tells them apart.
 */
#include "scenes/scene_loader.h"

#include "core/scene_events.h"
#include "platform/prefs/player_prefs.h"
#include "scenes/scene_transition.h"

namespace TorvikGame::Scenes {

using Platform::PlayerPrefs;

void SceneLoader::OnStart() {
    SceneEvents::OnLoadGarage.Subscribe(this, &SceneLoader::LoadGarage);
    SceneEvents::OnLoadLevels.Subscribe(this, &SceneLoader::LoadLevels);
    SceneEvents::OnLoadCity.Subscribe(this, &SceneLoader::LoadTraffic);
    _subscribed = true;
}

void SceneLoader::OnDestroy() {
    // Without a completed OnStart there is nothing to unsubscribe.
    if (!_subscribed) return;
    SceneEvents::OnLoadGarage.Unsubscribe(this, &SceneLoader::LoadGarage);
    SceneEvents::OnLoadLevels.Unsubscribe(this, &SceneLoader::LoadLevels);
    SceneEvents::OnLoadCity.Unsubscribe(this, &SceneLoader::LoadTraffic);
    _subscribed = false;
}

void SceneLoader::LoadLevels() {
    PlayerPrefs::SetString(_modePrefName, SceneName(SceneEnum::Levels));
    SceneTransition::SwitchScene(SceneEnum::City);
}

void SceneLoader::LoadTraffic() {
    PlayerPrefs::SetString(_modePrefName, SceneName(SceneEnum::City));
    SceneTransition::SwitchScene(SceneEnum::City);
}

void SceneLoader::LoadGarage() {
    SceneTransition::SwitchScene(SceneEnum::Garage);
    PlayerPrefs::AddInt(_firstLaunchPref, 1, 0);
}

Platform::Sequence SceneLoader::LoadGarageAfterTime(int time) {
    co_await Platform::WaitSeconds(static_cast<double>(time));
    // Goes straight to the switch, so unlike LoadGarage it leaves the first-launch preference
    // alone.
    SceneTransition::SwitchScene(SceneEnum::Garage);
}

}  // namespace TorvikGame::Scenes
