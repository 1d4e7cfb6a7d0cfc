#include "game/levels_setup.h"

#include "core/pref_keys.h"
#include "game/instantiate_car.h"
#include "platform/app/log.h"
#include "platform/prefs/player_prefs.h"

namespace TorvikGame::Game {

void LevelsSetup::OnCreate() {
    using Platform::PlayerPrefs;
    const auto& levels = gameObject().Children();
    const int count = static_cast<int>(levels.size());
    // A saved index outside the table (edited, damaged, or left by a longer
    // career) plays the first level rather than none.
    if (const int saved = PlayerPrefs::GetInt(PrefKeys::LevelId, 0); count > 0 && (saved < 0 || saved >= count)) {
        Platform::Log::Info("Saved level " + std::to_string(saved) + " is outside levels 0 to " +
                            std::to_string(count - 1) + "; playing level 1");
        PlayerPrefs::SetInt(PrefKeys::LevelId, 0);
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int id = PlayerPrefs::GetInt(PrefKeys::LevelId, 0);
        if (static_cast<int>(i) != id) continue;
        Platform::SceneObject& level = *levels[i];
        level.SetActive(true);
        // Each level's first child marks the start; a level without one has no pose to give.
        if (_instantiateCarScript && !level.Children().empty())
            _instantiateCarScript->spawnTransform = &level.Children()[0]->GetTransform();
    }
}

}  // namespace TorvikGame::Game
