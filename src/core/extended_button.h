#pragma once
// The game's button: the platform's button that can disable itself on a click,
// or for a number of real-time seconds.
#include "platform/ui/button.h"

namespace TorvikGame {

class ExtendedButton : public Platform::Button {
public:
    bool DisableOnClick = false;

    void Disable();
    void DisableForSeconds(float seconds);

    void OnEnable() override;

private:
    Platform::Sequence DisableForSecondsSequence(float seconds);
};

}  // namespace TorvikGame
