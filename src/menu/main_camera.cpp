/*
 * Ties the object's visibility to one event: OnHideMainCamera runs Enable from creation until
 * destruction.
 */
#include "menu/main_camera.h"

#include "core/menu_ui_events.h"

namespace TorvikGame::Menu::MainCamera {

void MainCamera::OnCreate() { MenuUIEvents::OnHideMainCamera.Subscribe<&MainCamera::Enable>(this); }
void MainCamera::OnDestroy() { MenuUIEvents::OnHideMainCamera.Unsubscribe<&MainCamera::Enable>(this); }

}  // namespace TorvikGame::Menu::MainCamera
