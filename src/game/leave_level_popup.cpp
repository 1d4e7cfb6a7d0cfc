#include "game/leave_level_popup.h"

#include "core/game_ui_events.h"
#include "platform/engine/time.h"

namespace TorvikGame::Game {

void LeaveLevelPopup::OnStart() {
    GameUIEvents::OnLeaveButtonClicked.Subscribe(static_cast<PopUp*>(this), &PopUp::EnablePopUp);
    GameUIEvents::OnCancelLeaveButtonClicked.Subscribe(static_cast<PopUp*>(this), &PopUp::DisablePopUp);
    DisablePopUp();
    _asked = true;
}

void LeaveLevelPopup::OnEnable() {
    // Shown while the scene is still setting up is not a question asked: the drive has not begun.
    if (_paused || !_asked) return;
    _timeScaleBefore = Platform::Time::timeScale();
    Platform::Time::setTimeScale(0.0f);
    _paused = true;
}

void LeaveLevelPopup::OnDisable() {
    if (!_paused) return;
    _paused = false;
    // Something else that changed the scale meanwhile keeps its value.
    if (Platform::Time::timeScale() == 0.0f) Platform::Time::setTimeScale(_timeScaleBefore == 0.0f ? 1.0f : _timeScaleBefore);
}

void LeaveLevelPopup::OnDestroy() {
    GameUIEvents::OnLeaveButtonClicked.Unsubscribe(static_cast<PopUp*>(this), &PopUp::EnablePopUp);
    GameUIEvents::OnCancelLeaveButtonClicked.Unsubscribe(static_cast<PopUp*>(this), &PopUp::DisablePopUp);
}

}  // namespace TorvikGame::Game
