/*
 * Swaps the star's image between two sprites and announces its number on request; the image is
 * looked up in OnStart, and until then sprite changes do nothing.
 */
#include "menu/star.h"

#include "core/menu_ui_events.h"
#include "platform/ui/ui_image.h"

namespace TorvikGame::Menu {

void Star::OnStart() {
    _image = GetComponent<Platform::UiImage>();
    SetDefaultState();
}

void Star::SetDefaultState() {
    if (_image) _image->SetSprite(_defaultStar);
}

void Star::SetActiveState() {
    if (_image) _image->SetSprite(_activeStar);
}

void Star::SendNumber() { MenuUIEvents::SendStarChanged(_starNumber); }

}  // namespace TorvikGame::Menu
