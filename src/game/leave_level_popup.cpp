#include "game/leave_level_popup.h"

#include "core/game_ui_events.h"

namespace TorvikGame::Game {

void LeaveLevelPopup::OnStart() {
    GameUIEvents::OnLeaveButtonClicked.Subscribe(static_cast<PopUp*>(this), &PopUp::EnablePopUp);
    GameUIEvents::OnCancelLeaveButtonClicked.Subscribe(static_cast<PopUp*>(this), &PopUp::DisablePopUp);
    DisablePopUp();
}

void LeaveLevelPopup::OnDestroy() {
    GameUIEvents::OnLeaveButtonClicked.Unsubscribe(static_cast<PopUp*>(this), &PopUp::EnablePopUp);
    GameUIEvents::OnCancelLeaveButtonClicked.Unsubscribe(static_cast<PopUp*>(this), &PopUp::DisablePopUp);
}

}  // namespace TorvikGame::Game
