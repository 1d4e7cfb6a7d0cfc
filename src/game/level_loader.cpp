#include "game/level_loader.h"

#include <algorithm>

#include "platform/prefs/player_prefs.h"

void LevelLoader::OnStart() {
    for (auto* level : Levels)
        if (level) level->SetActive(false);
    if (Levels.empty()) return;
    const int id = Platform::PlayerPrefs::GetInt("LevelID", 0);
    // A negative saved level has no entry: the first stands in rather than reading before the list.
    const std::size_t index = id >= static_cast<int>(Levels.size()) ? Levels.size() - 1 : static_cast<std::size_t>(std::max(id, 0));
    if (Levels[index]) Levels[index]->SetActive(true);
}
