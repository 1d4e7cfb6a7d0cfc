/*
 * Turns a hide request into the leave channel's cancel announcement.
 */
#include "core/leave_cancel_button.h"

#include "core/game_ui_events.h"

namespace TorvikGame::Game {

void LeaveCancelButton::HidePopUp() { GameUIEvents::SendCancelLeaveButtonClicked(); }

}  // namespace TorvikGame::Game
