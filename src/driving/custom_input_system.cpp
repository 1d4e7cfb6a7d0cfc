/*
 * Stores the designer's control type at creation, before InputSystem's start sequence reads that
 * preference.
 */
#include "driving/custom_input_system.h"

#include "platform/prefs/player_prefs.h"

namespace TorvikGame::Game {

void CustomInputSystem::OnCreate() {
    Platform::PlayerPrefs::SetInt(_controllTypePrefName, static_cast<int>(_controllType));
}

}  // namespace TorvikGame::Game
