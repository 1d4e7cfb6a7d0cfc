/*
 * Defines the death-zone channel and its sender, which carries no data.
 */
#include "core/gameplay_events.h"

namespace TorvikGame::Game {

constinit Channel<> GameplayEvents::OnDeathZoneEnter;

void GameplayEvents::SendDeathZoneEnter() { OnDeathZoneEnter.Send(); }

}  // namespace TorvikGame::Game
