#include "menu/levels_window/levels_window.h"

#include "core/menu_ui_events.h"
#include "core/pref_keys.h"
#include "platform/prefs/player_prefs.h"

namespace TorvikGame::Menu::LevelsWindow {

void LevelsWindow::OnStart() {
    // A request to watch a kept drive that no level took (the game stopped on the way) is void.
    if (Platform::PlayerPrefs::HasKey(PrefKeys::ReplayRequest)) Platform::PlayerPrefs::DeleteKey(PrefKeys::ReplayRequest);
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
