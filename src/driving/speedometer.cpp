/*
 * Polls the car each frame and rewrites a label only when its rounded value changes. The car is
 * looked up once, after the end of the frame in which this starts; without a car the labels keep
 * their text.
 */
#include "driving/speedometer.h"

#include <cmath>

#include "platform/engine/scene.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"

void Speedometer::OnStart() { StartSequence(FindCar()); }

Platform::Sequence Speedometer::FindCar() {
    co_await Platform::WaitEndOfFrame();
    Platform::Scene* scene = gameObject().GetScene();
    _car = Platform::WeakRef<Platform::VehicleController>(scene ? scene->FindObjectOfType<Platform::VehicleController>() : nullptr);
}

void Speedometer::OnUpdate() {
    Platform::VehicleController* car = _car.get();
    if (!car) return;
    // Reversing shows a positive speed: -12.6 km/h reads 13.
    const int speed = static_cast<int>(std::lround(std::fabs(car->SpeedKmh())));
    if (speedText && speed != _shownSpeed) speedText->SetText(std::to_string(speed));
    _shownSpeed = speed;
    const int gear = car->Gear();
    if (gearText && gear != _shownGear)
        gearText->SetText(gear < 0 ? "R" : gear == 0 ? "N" : "D" + std::to_string(gear));
    _shownGear = gear;
}
