#include "menu/levels_window/levels_window.h"

#include "core/menu_ui_events.h"

namespace TorvikGame::Menu::LevelsWindow {

void LevelsWindow::OnStart() {
    if (!_subscribed) {
        _subscribed = true;
        MenuUIEvents::OnLevelsWindowButtonClicked.Subscribe<&LevelsWindow::EnablePopUp>(this);
        MenuUIEvents::OnCancelLevelsWindowButtonClicked.Subscribe<&LevelsWindow::DisablePopUp>(this);
    }
    DisablePopUp();
}

void LevelsWindow::OnDestroy() {
    if (!_subscribed) return;
    MenuUIEvents::OnLevelsWindowButtonClicked.Unsubscribe<&LevelsWindow::EnablePopUp>(this);
    MenuUIEvents::OnCancelLevelsWindowButtonClicked.Unsubscribe<&LevelsWindow::DisablePopUp>(this);
}

}  // namespace TorvikGame::Menu::LevelsWindow
