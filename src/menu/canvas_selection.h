#pragma once
// A window of the garage shown and hidden through its three channels (the
// garage uses it for the paint shop).
#include "core/pop_up.h"

namespace TorvikGame::Menu::CanvasSelection {

class CanvasSelection : public PopUp {
public:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace TorvikGame::Menu::CanvasSelection
