#pragma once
// One tile of the level list: its number, its stars, and whether it is
// completed, playable or locked; a click on a tile that is not locked saves the
// level under "LevelID" and asks for the driving scene. A level with a kept best
// drive shows REPLAY, which asks for the driving scene to watch that drive instead.
#include <vector>

#include "core/pref_keys.h"
#include "menu/levels_window/level_gui_data.h"
#include "menu/levels_window/level_gui_state.h"
#include "platform/engine/component.h"

namespace Platform {
class Button;
class Text;
class UiImage;
}

namespace TorvikGame::Menu::LevelsWindow {

class LevelGUI : public Platform::Component {
public:
    LevelGUIData _levelGUIData;
    Platform::UiImage* _foreground = nullptr;
    Platform::Text* _levelText = nullptr;
    std::vector<Platform::UiImage*> _stars;
    Platform::Button* _replay = nullptr;  // shown only when the level has a kept best
    static constexpr const char* LevelStar = PrefKeys::Star;
    static constexpr int FirstLevel = 1;
    // The last level is CareerLevels::Count().
    int level = 1;
    LevelGUIState state = LevelGUIState::Completed;

    void OnStart() override;
    void OnDestroy() override;

    void Initialise();
    void SetStars();
    void SetLook();
    void Click();
    void Replay();

private:
    Platform::Button* _listening = nullptr;
    Platform::Button* _replayListening = nullptr;
};

}  // namespace TorvikGame::Menu::LevelsWindow
