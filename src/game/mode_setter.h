#pragma once
// Activates the objects of the saved driving mode ("CurrentScene": the career
// or the free drive) and deactivates those of the other.
#include <string>
#include <vector>

#include "core/pref_keys.h"
#include "platform/engine/component.h"

namespace TorvikGame::Game {

class ModeSetter : public Platform::Component {
public:
    std::vector<Platform::SceneObject*> _levelsAssets;
    std::vector<Platform::SceneObject*> _freemodeAssets;

    void OnCreate() override;

private:
    std::vector<const std::vector<Platform::SceneObject*>*> _allAssets;
    const std::string _modePrefName = PrefKeys::CurrentScene;
    const std::string _defaultMode = "Levels";
};

}  // namespace TorvikGame::Game
