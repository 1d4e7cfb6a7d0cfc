#pragma once
// The driving scene's pause window: game time stands still while it shows.
// Resume goes back to the drive; Leave hands over to the leave-level window
// (GameUIEvents' leave channel), or, with nobody listening there, returns to
// the garage. Starts hidden.
#include "core/pop_up.h"

namespace TorvikGame {

class PauseWindow : public PopUp {
public:
    void Pause();
    void Resume();
    void Leave();

    bool IsPaused() const { return _paused; }

    void OnCreate() override;
    void OnDisable() override;

private:
    void RestoreTime();
    bool _paused = false;
    float _timeScaleBefore = 1.0f;
};

}  // namespace TorvikGame
