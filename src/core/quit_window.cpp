/*
 * Logs the player's request, then asks the platform application to quit.
 */
#include "core/quit_window.h"

#include "platform/app/application.h"
#include "platform/app/log.h"

namespace TorvikGame {

void QuitWindow::Quit() {
    Platform::Log::Info("Quitting at the player's request");
    Platform::Application::Quit();
}

}  // namespace TorvikGame
