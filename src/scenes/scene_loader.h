#pragma once
// Turns the scene requests of SceneEvents into switches and saves the chosen
// driving mode.
#include <string>

#include "core/pref_keys.h"
#include "platform/engine/component.h"

namespace TorvikGame::Scenes {

class SceneLoader : public Platform::Component {
public:
    void LoadLevels();
    void LoadTraffic();
    void LoadGarage();
    Platform::Sequence LoadGarageAfterTime(int time);

    void OnStart() override;
    void OnDestroy() override;

private:
    const std::string _modePrefName = PrefKeys::CurrentScene;
    const std::string _firstLaunchPref = PrefKeys::IsFirstLaunch;
    bool _subscribed = false;
};

}  // namespace TorvikGame::Scenes
