#pragma once
// What the back action does in a scene: Escape, the platform's back button, or
// a game controller's Start or B. The first shown window of the list closes
// (its onBack runs); with none shown, onNothingOpen runs (pause a drive, ask
// whether to quit the garage). Nothing happens while a scene switch is under
// way or an advert covers the game.
#include <vector>

#include "platform/data/event.h"
#include "platform/engine/component.h"

namespace TorvikGame {

// One window that the back action closes, and how: usually its cancel button's calls.
struct BackTarget {
    Platform::SceneObject* window = nullptr;
    Platform::Event<> onBack;
};

class BackKeyHandler : public Platform::Component {
public:
    // Top first: a window opened over another comes before it.
    std::vector<BackTarget> _windows;
    Platform::Event<> onNothingOpen;

    // True in the frame the player asked to go back.
    static bool BackPressed();
    // Runs the back action now (what a press does).
    void Back();

    void OnUpdate() override;
};

}  // namespace TorvikGame
