/*
 * Finds the car once the first frame is over, then tests its tilt each frame and shows or hides
 * the button to match. Flip() repeats the test itself before it resets the rotation.
 */
#include "game/car_flip.h"

#include <glm/glm.hpp>

#include "platform/engine/scene.h"
#include "platform/vehicle/vehicle_controller.h"

namespace TorvikGame::Game {

// The car is spawned before the first frame; it is looked for once that frame is over.
void CarFlip::OnStart() {
    ShowButton(false);
    StartSequence(FindCar());
}

Platform::Sequence CarFlip::FindCar() {
    co_await Platform::WaitEndOfFrame();
    if (Platform::Scene* scene = gameObject().GetScene())
        if (auto* car = scene->FindObjectOfType<Platform::VehicleController>()) _car = &car->gameObject();
}

bool CarFlip::Overturned() const {
    if (!_car || _car->IsMarkedForDestruction()) return false;
    // The dot product is -1 upright, 0 on the side and 1 on the roof. With a threshold of 0, a
    // roll of 100 degrees gives about 0.17 and counts as overturned.
    return glm::dot(_car->GetTransform().Up(), Platform::Vec3(0, -1, 0)) > _flipMagnitude;
}

void CarFlip::ShowButton(bool on) {
    if (_flipButton && _flipButton->activeSelf() != on) _flipButton->SetActive(on);
}

void CarFlip::OnUpdate() { ShowButton(Overturned()); }

void CarFlip::Flip() {
    // Flip() may be called before FindCar() has found a car, so it looks again.
    if (!_car) {
        if (Platform::Scene* scene = gameObject().GetScene())
            if (auto* car = scene->FindObjectOfType<Platform::VehicleController>()) _car = &car->gameObject();
        if (!_car) return;
    }
    Platform::Transform& t = _car->GetTransform();
    const float d = glm::dot(t.Up(), Platform::Vec3(0, -1, 0));
    if (d > _flipMagnitude) t.SetRotation(Platform::Quat(1, 0, 0, 0));
    ShowButton(Overturned());
}

}  // namespace TorvikGame::Game
