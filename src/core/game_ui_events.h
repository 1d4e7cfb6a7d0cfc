/*
 * Declares static channels without payload, each paired with a static sender, so publishers and
 * subscribers need no instance or pointer to each other.
 */
#pragma once
// Level user-interface announcements: leave, restart and ad-break windows.
#include "core/channel.h"
#include "platform/engine/component.h"

namespace TorvikGame::Game {

class GameUIEvents : public Platform::Component {
public:
    // Subscribing here changes PauseWindow::Leave, which then sends this announcement instead of
    // loading the garage.
    static Channel<> OnLeaveButtonClicked;
    static Channel<> OnCancelLeaveButtonClicked;
    static Channel<> OnRestartButtonClicked;
    static Channel<> OnCancelRestartButtonClicked;
    static Channel<> OnShowAdBrake;
    static Channel<> OnHideAdBrake;

    static void SendLeaveButtonClicked();
    static void SendCancelLeaveButtonClicked();
    static void SendRestartButtonClicked();
    static void SendCancelRestartButtonClicked();
    static void SendShowAdBrake();
    static void SendHideAdBrake();
};

}  // namespace TorvikGame::Game
