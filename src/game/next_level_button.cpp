#include "game/next_level_button.h"

#include <cstdint>

#include "core/pref_keys.h"
#include "platform/prefs/player_prefs.h"

namespace PrefKeys = TorvikGame::PrefKeys;

// An absent index counts as 1 here, so the first press without one stores 2.
void NextLevelButton::IncreaseLevelIndex() {
    using Platform::PlayerPrefs;
    PlayerPrefs::BeginTransaction();
    PlayerPrefs::SetInt(PrefKeys::LevelId, PlayerPrefs::GetInt(PrefKeys::LevelId, 1, 0, INT32_MAX - 1) + 1);
    PlayerPrefs::CommitTransaction();
}
