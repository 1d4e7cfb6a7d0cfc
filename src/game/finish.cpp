/*
 * Reacts only to a collider whose own object has a VehicleController; the window is optional, the
 * loss of engine power is not.
 */
#include "game/finish.h"

#include "platform/physics/collider.h"
#include "platform/vehicle/vehicle_controller.h"

namespace TorvikGame::Game {

void Finish::OnTriggerBegin(Platform::Collider& other) {
    auto* car = other.gameObject().GetComponent<Platform::VehicleController>();
    if (!car) return;
    if (_finishWindow) _finishWindow->SetActive(true);
    car->enginePower = 0;
}

}  // namespace TorvikGame::Game
