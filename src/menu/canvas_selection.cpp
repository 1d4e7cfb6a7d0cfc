/*
 * Ties the pop-up to three menu channels from creation to destruction: two open it and one closes
 * it. OnDestroy mirrors each subscription, so no channel is left calling a destroyed window.
 */
#include "menu/canvas_selection.h"

#include "core/menu_ui_events.h"

namespace TorvikGame::Menu::CanvasSelection {

void CanvasSelection::OnCreate() {
    MenuUIEvents::OnShowCanvasSelection.Subscribe<&CanvasSelection::EnablePopUp>(this);
    MenuUIEvents::OnCanvasSelectionButtonClicked.Subscribe<&CanvasSelection::EnablePopUp>(this);
    MenuUIEvents::OnCancelCanvasSelectionButtonClicked.Subscribe<&CanvasSelection::DisablePopUp>(this);
    // The window starts closed and waits for a channel to open it.
    DisablePopUp();
}

void CanvasSelection::OnDestroy() {
    MenuUIEvents::OnShowCanvasSelection.Unsubscribe<&CanvasSelection::EnablePopUp>(this);
    MenuUIEvents::OnCanvasSelectionButtonClicked.Unsubscribe<&CanvasSelection::EnablePopUp>(this);
    MenuUIEvents::OnCancelCanvasSelectionButtonClicked.Unsubscribe<&CanvasSelection::DisablePopUp>(this);
}

}  // namespace TorvikGame::Menu::CanvasSelection
