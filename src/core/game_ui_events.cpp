/*
 * Holds the level window channels and forwards each Send method to its channel. PauseButton and
 * LeaveCancelButton publish here, and so does PauseWindow.
 */
#include "core/game_ui_events.h"

namespace TorvikGame::Game {

// PauseWindow::Leave checks whether this channel is empty: with no subscriber it loads the garage
// instead of sending.
constinit Channel<> GameUIEvents::OnLeaveButtonClicked;
constinit Channel<> GameUIEvents::OnCancelLeaveButtonClicked;
constinit Channel<> GameUIEvents::OnRestartButtonClicked;
constinit Channel<> GameUIEvents::OnCancelRestartButtonClicked;
constinit Channel<> GameUIEvents::OnShowAdBrake;
constinit Channel<> GameUIEvents::OnHideAdBrake;

void GameUIEvents::SendLeaveButtonClicked() { OnLeaveButtonClicked.Send(); }
void GameUIEvents::SendCancelLeaveButtonClicked() { OnCancelLeaveButtonClicked.Send(); }
void GameUIEvents::SendRestartButtonClicked() { OnRestartButtonClicked.Send(); }
void GameUIEvents::SendCancelRestartButtonClicked() { OnCancelRestartButtonClicked.Send(); }
void GameUIEvents::SendShowAdBrake() { OnShowAdBrake.Send(); }
void GameUIEvents::SendHideAdBrake() { OnHideAdBrake.Send(); }

}  // namespace TorvikGame::Game
