/*
 * Sets up one tile of the level list from the preference store and turns its clicks into requests
 * for the driving scene. Initialise works out the state, stars and listeners, and SetLook then
 * dresses the tile to match. Tiles count levels from 1 while the stored keys count from 0, hence
 * the level - 1 throughout.
 */
#include "menu/levels_window/level_gui.h"

#include <string>

#include "core/pref_keys.h"
#include "core/career_levels.h"
#include "core/scene_events.h"
#include "platform/engine/scene_object.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace TorvikGame::Menu::LevelsWindow {
namespace {
using Platform::PlayerPrefs;
constexpr char kClickListener[] = "LevelGUI";
bool Completed(int levelIndex) { return PlayerPrefs::HasKey(PrefKeys::Completed + std::to_string(levelIndex)); }
bool Kept(int levelIndex) { return PlayerPrefs::HasKey(PrefKeys::Keyed(PrefKeys::BestAttempt, levelIndex)); }
}  // namespace

void LevelGUI::OnStart() {
    Initialise();
    // Has to follow Initialise: it reads the state decided there and blanks the number written
    // there if the tile is locked.
    SetLook();
}

void LevelGUI::OnDestroy() {
    // The listeners capture this tile, so they must be gone before it is.
    if (_listening) _listening->onClick.RemoveListener(this, kClickListener);
    if (_replayListening) _replayListening->onClick.RemoveListener(this, kClickListener);
}

void LevelGUI::Initialise() {
    if (Completed(level - 1)) state = LevelGUIState::Completed;
    // Tile 3 looks at key 1, the level before it. This runs after the completed check, so a
    // missing predecessor locks even a completed level; a tile matching neither check keeps the
    // state it already had.
    if (level != 1 && !Completed(level - 2)) state = LevelGUIState::Locked;
    // A tile numbered outside the career (--check-data names it) never opens a level.
    if (level < FirstLevel || level > CareerLevels::Count()) state = LevelGUIState::Locked;
    if (_levelText) _levelText->SetText(std::to_string(level));
    SetStars();
    if (state != LevelGUIState::Locked) {
        auto* button = GetComponent<Platform::Button>();
        // The check keeps a repeated Initialise from adding a second listener, which would make
        // one click act twice.
        if (button && !button->onClick.HasListener(this, kClickListener)) {
            button->onClick.AddListener([this] { Click(); }, this, kClickListener);
            _listening = button;
        }
    }
    if (_replay) {
        const bool offered = state != LevelGUIState::Locked && Kept(level - 1);
        _replay->gameObject().SetActive(offered);
        if (offered && !_replay->onClick.HasListener(this, kClickListener)) {
            _replay->onClick.AddListener([this] { Replay(); }, this, kClickListener);
            _replayListening = _replay;
        }
    }
}

void LevelGUI::SetStars() {
    for (std::size_t i = 0; i < _stars.size(); ++i) {
        const int stars = PlayerPrefs::GetInt(LevelStar + std::to_string(level - 1), 0, 0, 3);
        // With two stars saved, images 0 and 1 get the active sprite and image 2 the disabled one.
        if (_stars[i])
            _stars[i]->SetSprite(static_cast<int>(i) < stars ? _levelGUIData.activeStar : _levelGUIData.disabledStar);
    }
}

void LevelGUI::SetLook() {
    if (state == LevelGUIState::Locked) {
        if (_foreground) _foreground->SetSprite(_levelGUIData.lockedForeground);
        if (_levelText) _levelText->SetText("");
    } else if (_foreground) {
        _foreground->SetSprite(_levelGUIData.defaultForeground);
    }
}

void LevelGUI::Click() {
    // Stored before the request goes out, so its handlers find the level already chosen; tile 5
    // stores 4.
    PlayerPrefs::SetInt(PrefKeys::LevelId, level - 1);
    SceneEvents::SendLoadLevels();
}

void LevelGUI::Replay() {
    PlayerPrefs::SetInt(PrefKeys::LevelId, level - 1);
    // This extra key is what sets a replay apart from a normal start.
    PlayerPrefs::SetInt(PrefKeys::ReplayRequest, level - 1);
    SceneEvents::SendLoadLevels();
}

}  // namespace TorvikGame::Menu::LevelsWindow
