#include "game/levels_setup.h"

#include "game/instantiate_car.h"
#include "platform/prefs/player_prefs.h"

namespace TorvikGame::Game {

void LevelsSetup::OnCreate() {
    using Platform::PlayerPrefs;
    const auto& levels = gameObject().Children();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (PlayerPrefs::GetInt("LevelID", 0) >= MaxLevels) PlayerPrefs::SetInt("LevelID", 0);
        const int id = PlayerPrefs::GetInt("LevelID", 0);
        if (static_cast<int>(i) > MaxLevels - 1 || static_cast<int>(i) != id) continue;
        Platform::SceneObject& level = *levels[i];
        level.SetActive(true);
        // Each level's first child marks the start; a level without one has no pose to give.
        if (_instantiateCarScript && !level.Children().empty())
            _instantiateCarScript->spawnTransform = &level.Children()[0]->GetTransform();
    }
}

}  // namespace TorvikGame::Game
