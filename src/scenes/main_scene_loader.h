#pragma once
// The start-up scene's only job: after two seconds of game time, open the garage.
#include "platform/engine/component.h"

namespace TorvikGame::Scenes {

class SceneLoader;

class MainSceneLoader : public Platform::Component {
public:
    static constexpr int Time = 2;
    SceneLoader* _loader = nullptr;

    void OnStart() override;
};

}  // namespace TorvikGame::Scenes
