/*
 * Shows the saved ghost choice on the switch without notifying its listeners, and saves the
 * switch's state when Set_Ghost is called.
 */
#include "game/replay/ghost_setting.h"

#include "game/replay/ghost_car.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/toggle.h"

namespace TorvikGame::Game {

void GhostSetting::OnStart() {
    if (toggle) toggle->SetIsOnWithoutNotify(GhostCar::Enabled());
}

void GhostSetting::Set_Ghost() {
    if (toggle) Platform::PlayerPrefs::SetInt(GhostCar::SettingKey, toggle->IsOn() ? 3 : 0);
}

}  // namespace TorvikGame::Game
