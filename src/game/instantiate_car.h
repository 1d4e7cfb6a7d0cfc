#pragma once
// Spawns the car chosen in the garage ("CarIndex") at spawnTransform, from
// the car templates of a resource folder that carry a vehicle controller, in
// file-name order (the garage's car records follow the same order).
#include <string>

#include "core/pref_keys.h"
#include "platform/engine/component.h"

namespace TorvikGame::Game {

class InstantiateCar : public Platform::Component {
public:
    static constexpr const char* CarIndexKey = PrefKeys::CarIndex;

    std::string _carsPath = "Prefabs/Cars";
    // Written by LevelsSetup, or designer-set where no level runs (free drive).
    Platform::Transform* spawnTransform = nullptr;

    void OnStart() override;
    // The spawned car, for tests and tools; the game finds it by its vehicle controller.
    Platform::SceneObject* Spawned() const { return _spawned; }

private:
    Platform::SceneObject* _spawned = nullptr;
};

}  // namespace TorvikGame::Game
