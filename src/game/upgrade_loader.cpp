/*
 * At start this finds the vehicle controller on its own object and passes three tables through
 * Apply, which overwrites one controller field per call. Apply reads the car id first, because the
 * id is part of the key under which that car's level is stored.
 */
#include "game/upgrade_loader.h"

#include "core/pref_keys.h"
#include "platform/app/log.h"
#include "platform/data/scene_manager.h"
#include "platform/prefs/player_prefs.h"
#include "platform/vehicle/vehicle_controller.h"

namespace PrefKeys = TorvikGame::PrefKeys;

namespace {

// The entry for the level saved under stem + id; a level past the array is the
// template's fault: logged, and the designer-set value stays.
void Apply(const std::vector<float>& table, const char* stem, const char* what, float& target) {
    using Platform::PlayerPrefs;
    const std::string id = std::to_string(PlayerPrefs::GetInt(PrefKeys::CarId, 0));
    // With car id 2 the key is the stem followed by "2"; a level that was never saved reads as 0
    // and takes the table's first entry.
    const int level = PlayerPrefs::GetInt(stem + id, 0);
    // An empty table ends up here even at level 0.
    if (level < 0 || level >= static_cast<int>(table.size())) {
        Platform::Log::Error(std::string("UpgradeLoader: no ") + what + " entry for upgrade level " +
                             std::to_string(level) + " (" + stem + id + ")");
        return;
    }
    target = table[static_cast<std::size_t>(level)];
}

}  // namespace

void UpgradeLoader::OnStart() {
    const std::string scene = Platform::SceneManager::ActiveSceneName();
    if (scene.find("Garage") != std::string::npos || scene.find("Menu") != std::string::npos) return;
    car = GetComponent<Platform::VehicleController>();
    if (!car) return;
    Apply(enginePower, PrefKeys::Engine, "engine power", car->enginePower);
    Apply(maxSpeed, PrefKeys::Speed, "top speed", car->maxSpeed);
    Apply(brakeUpgrade, PrefKeys::Brake, "brake", car->brakePower);
}
