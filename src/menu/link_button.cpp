/*
 * Asks the platform to open either the link set on the component or a store address made of
 * StorePrefix and the application's identifier.
 */
#include "menu/link_button.h"

#include "platform/app/application.h"

namespace TorvikGame::Menu {

void LinkButton::Open() { Platform::Application::OpenURL(_link); }

std::string LinkButton::RatePageLink() { return StorePrefix + Platform::Application::Identifier(); }

void LinkButton::OpenRatePage() { Platform::Application::OpenURL(RatePageLink()); }

}  // namespace TorvikGame::Menu
