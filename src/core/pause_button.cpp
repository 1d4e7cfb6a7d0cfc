/*
 * Turns a show request into the leave-window announcement, without pausing time.
 */
#include "core/pause_button.h"

#include "core/game_ui_events.h"

namespace TorvikGame::Game {

void PauseButton::ShowPopUp() { GameUIEvents::SendLeaveButtonClicked(); }

}  // namespace TorvikGame::Game
