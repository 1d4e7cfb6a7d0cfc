/*
 * Picks one car template by the saved index and places it in the scene. The index counts within
 * the list left after CarriesVehicleController has filtered the folder, not within the whole
 * folder. A spawnTransform has to be set before OnStart runs, which LevelsSetup does in OnCreate.
 */
#include "game/instantiate_car.h"

#include <typeindex>

#include "platform/app/log.h"
#include "platform/data/data_node.h"
#include "platform/data/registry.h"
#include "platform/data/resources.h"
#include "platform/prefs/player_prefs.h"
#include "platform/vehicle/vehicle_controller.h"

namespace TorvikGame::Game {
namespace {

// Reads the template's data without creating the object. Only the root's components are looked at,
// and the registered type has to be VehicleController itself: a derived class does not match.
bool CarriesVehicleController(const Platform::ObjectTemplate& t) {
    const Platform::DataNode root(t.Json(), "");
    const Platform::DataNode comps = root.Member("components");
    if (!comps.Exists() || !comps.IsArray()) return false;
    for (std::size_t i = 0; i < comps.Size(); ++i) {
        const Platform::DataNode type = comps.At(i).Member("type");
        if (!type.Exists() || !type.IsString()) continue;
        const Platform::TypeInfo* info = Platform::Registry::Find(type.AsString());
        if (info && info->type == std::type_index(typeid(Platform::VehicleController))) return true;
    }
    return false;
}

}  // namespace

void InstantiateCar::OnStart() {
    using Platform::Log;
    std::vector<const Platform::ObjectTemplate*> cars;
    // A data error ends the search but keeps the cars gathered before it, so one may still be
    // spawned.
    try {
        for (const auto* t : Platform::Resources::LoadAllTemplates(_carsPath))
            if (CarriesVehicleController(*t)) cars.push_back(t);
    } catch (const Platform::DataError& e) {
        Log::Error(std::string("Car templates in ") + _carsPath + ": " + e.what());
    }
    if (cars.empty()) {
        Log::Error("No car template with a vehicle controller in " + _carsPath + ": no car is spawned");
        return;
    }
    // No saved index means car 0. With three cars, 0 to 2 are valid and 3 falls back to 0.
    int index = Platform::PlayerPrefs::HasKey(CarIndexKey) ? Platform::PlayerPrefs::GetInt(CarIndexKey) : 0;
    if (index < 0 || index >= static_cast<int>(cars.size())) {
        // Reading past the list would be a crash: the first car stands in.
        Log::Error("Car index " + std::to_string(index) + " is outside the " + std::to_string(cars.size()) +
                   " car templates of " + _carsPath + ": car 0 is spawned");
        index = 0;
    }
    // Without a marker the car appears at this object's own position and rotation.
    const Platform::Transform& at = spawnTransform ? *spawnTransform : transform();
    _spawned = Platform::Resources::Instantiate(*cars[static_cast<std::size_t>(index)], at.Position(), at.Rotation());
}

}  // namespace TorvikGame::Game
