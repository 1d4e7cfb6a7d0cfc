#pragma once
// The garage's play button: opens the race-type window, hides while it is open,
// and is shown exactly while the selected car is owned.
#include "core/pop_up.h"

namespace Platform {
class Button;
}

namespace TorvikGame::Menu {

class PlayButton : public PopUp {
public:
    Platform::Button* _button = nullptr;

    void OnStart() override;
    void OnDestroy() override;

    void ShowTypeOfRace();
    void Activate() { gameObject().SetActive(true); }
    void Disable() { gameObject().SetActive(false); }

private:
    bool _subscribed = false;
};

}  // namespace TorvikGame::Menu
