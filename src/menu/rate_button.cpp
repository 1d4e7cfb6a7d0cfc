/*
 * Records star changes from the first start until destruction; the flag keeps a repeated start
 * from subscribing twice.
 */
#include "menu/rate_button.h"

#include "core/menu_ui_events.h"

namespace TorvikGame::Menu {

void RateButton::OnStart() {
    if (_subscribed) return;
    _subscribed = true;
    MenuUIEvents::OnStarChanged.Subscribe<&RateButton::SetStars>(this);
}

void RateButton::OnDestroy() {
    if (_subscribed) MenuUIEvents::OnStarChanged.Unsubscribe<&RateButton::SetStars>(this);
}

}  // namespace TorvikGame::Menu
