/*
 * Passes contact with the tagged zone on as a gameplay event, which ParkingManager treats as a
 * failure.
 */
#include "game/death_zone_collision.h"

#include "core/gameplay_events.h"
#include "platform/physics/collider.h"

void DeathZoneCollision::OnTriggerBegin(Platform::Collider& other) {
    if (other.gameObject().CompareTag(_deathZoneTag)) TorvikGame::Game::GameplayEvents::SendDeathZoneEnter();
}
