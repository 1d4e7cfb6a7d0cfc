/*
 * Gives the program single entry points for registering the game's components, taking over
 * application settings and checking scene data. Each one passes the work on to the game's separate
 * areas or the platform and keeps no state of its own.
 */
#include "registry/game_registry.h"

#include "ads/ad_initializator.h"
#include "ads/ads_data_check.h"
#include "ads/register_ad_service.h"
#include "ads/register_ads.h"
#include "ads/register_ads_events.h"
#include "assist/register_assist.h"
#include "core/register_core.h"
#include "driving/register_driving.h"
#include "game/register_game.h"
#include "game/register_level_setup.h"
#include "game/replay/register_replay.h"
#include "menu/menu_data_check.h"
#include "menu/register_car_load.h"
#include "menu/register_menu.h"
#include "platform/data/app_settings.h"
#include "platform/physics/physics.h"
#include "platform/vehicle/physics_data_check.h"
#include "presentation/register_presentation.h"
#include "scenes/register_scenes.h"

namespace TorvikGame {

void RegisterGameComponents() {
    RegisterCoreComponents();
    Ads::RegisterAdsEvents();
    Ads::RegisterAdService();
    Ads::RegisterAds();
    Scenes::RegisterSceneComponents();
    RegisterCarLoad();
    Game::RegisterLevelComponents();
    Game::RegisterReplayComponents();
    Menu::RegisterMenuComponents();
    Game::RegisterLevelSetup();
    RegisterDrivingComponents();
    RegisterPresentationComponents();
    Assist::RegisterAssistComponents();
}

void ApplyGameSettings(const Platform::AppSettings& settings) {
    Ads::AdInitializator::SetApplicationKey(settings.adNetworkKey);
    Platform::Physics::Configure(settings);
}

void CheckGameScene(const Platform::Scene& scene, const std::string& file, std::vector<std::string>& errors) {
    // The match needs forward slashes, this exact case and a folder in front: "Data/Prefabs/Car"
    // counts as a template, "Prefabs/Car" does not. Only the physics check is told the result.
    const bool isTemplate = file.find("/Prefabs/") != std::string::npos;
    // The four checks share one error list and no result is tested between them, so problems found
    // by the first do not keep the later ones from running.
    Platform::CheckPhysicsData(scene, file, isTemplate, errors);
    Ads::CheckAdsScene(scene, file, errors);
    Game::CheckLevelData(scene, file, errors);
    Menu::CheckMenuScene(scene, file, errors);
}

}  // namespace TorvikGame
