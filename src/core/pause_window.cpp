#include "core/pause_window.h"

#include "core/game_ui_events.h"
#include "core/scene_events.h"
#include "platform/app/log.h"
#include "platform/engine/time.h"

namespace TorvikGame {

void PauseWindow::OnCreate() { DisablePopUp(); }

void PauseWindow::Pause() {
    if (!_paused) {
        _timeScaleBefore = Platform::Time::timeScale();
        Platform::Time::setTimeScale(0.0f);
        _paused = true;
    }
    EnablePopUp();
}

void PauseWindow::Resume() { DisablePopUp(); }

void PauseWindow::Leave() {
    DisablePopUp();
    if (Game::GameUIEvents::OnLeaveButtonClicked.Empty()) {
        SceneEvents::SendLoadGarage();  // no leave-level window in this scene: leave at once
        return;
    }
    Game::GameUIEvents::SendLeaveButtonClicked();
}

// Hidden by any road (resume, leave, the scene going): the drive's time runs again.
void PauseWindow::OnDisable() { RestoreTime(); }

void PauseWindow::RestoreTime() {
    if (!_paused) return;
    _paused = false;
    // Something else that changed the scale meanwhile keeps its value.
    if (Platform::Time::timeScale() == 0.0f) Platform::Time::setTimeScale(_timeScaleBefore);
}

}  // namespace TorvikGame
