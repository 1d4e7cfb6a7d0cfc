#include "game/next_level_button.h"

#include "platform/prefs/player_prefs.h"

// An absent index counts as 1 here, so the first press without one stores 2.
void NextLevelButton::IncreaseLevelIndex() {
    Platform::PlayerPrefs::SetInt("LevelID", Platform::PlayerPrefs::GetInt("LevelID", 1) + 1);
}
