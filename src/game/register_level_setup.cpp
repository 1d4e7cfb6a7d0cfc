/*
 * Enters the components that prepare a level in the registry, pairing text names with the fields
 * and operations that can be reached by name.
 */
#include "game/register_level_setup.h"

#include "game/instantiate_car.h"
#include "game/levels_setup.h"
#include "game/mode_setter.h"
#include "game/upgrade_loader.h"
#include "platform/data/registry.h"

namespace TorvikGame::Game {

void RegisterLevelSetup() {
    using Platform::Register;
    Register<ModeSetter>("TorvikGame.Game.ModeSetter")
        .Field("_levelsAssets", &ModeSetter::_levelsAssets)
        .Field("_freemodeAssets", &ModeSetter::_freemodeAssets);
    // CheckLevelData compares the registered short name with LevelsSetup. The two must agree, or
    // its test for levels without children is skipped without a message.
    Register<LevelsSetup>("TorvikGame.Game.LevelsSetup")
        .Field("_instantiateCarScript", &LevelsSetup::_instantiateCarScript)
        .Operation("EnablePopUp", &LevelsSetup::EnablePopUp)
        .Operation("DisablePopUp", &LevelsSetup::DisablePopUp);
    Register<InstantiateCar>("TorvikGame.Game.InstantiateCar")
        .Field("_carsPath", &InstantiateCar::_carsPath)
        .Field("spawnTransform", &InstantiateCar::spawnTransform);
    Register<UpgradeLoader>("UpgradeLoader")
        .Field("enginePower", &UpgradeLoader::enginePower)
        .Field("maxSpeed", &UpgradeLoader::maxSpeed)
        .Field("brakeUpgrade", &UpgradeLoader::brakeUpgrade);
}

}  // namespace TorvikGame::Game
