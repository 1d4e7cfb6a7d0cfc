#pragma once
// The leave-level confirmation window, shown by the pause button's channel and
// hidden by the cancel button's.
#include "core/pop_up.h"

namespace TorvikGame::Game {

class LeaveLevelPopup : public PopUp {
public:
    void OnStart() override;
    void OnDestroy() override;
    // While the question shows the drive stands still, as under the pause window.
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _paused = false;
    bool _asked = false;  // set up and hidden once: every later showing is the question
    float _timeScaleBefore = 1.0f;
};

}  // namespace TorvikGame::Game
