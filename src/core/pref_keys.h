#pragma once
// Every key of the preference store, named once: what it holds, who writes it
// and who reads it. A key built from a prefix and a number appends the number in
// decimal, with no separator and no leading zeros: Keyed(BoughtCar, 3) is
// "BoughtCar3". On-off settings store 3 for on and 0 for off; owned and
// collected flags store 1. Level numbers in keys are 0-based.
#include <string>

namespace TorvikGame::PrefKeys {

// Scene flow and rating
inline constexpr const char* CurrentScene = "CurrentScene";    // text "Levels" or "City": SceneLoader; ModeSetter reads
inline constexpr const char* IsFirstLaunch = "IsFirstLaunch";  // int, returns to the garage: SceneLoader
inline constexpr const char* RateHidden = "countlounch";       // int, non-zero hides the rating window: RatePopUp reads

// Garage and car
inline constexpr const char* CarIndex = "CarIndex";    // int, the selected car: CarSelection; InstantiateCar reads
inline constexpr const char* BoughtCar = "BoughtCar";  // + car index, 1 = owned: CarSelection, BuyCarButton
inline constexpr const char* CarId = "CarID";          // int, the car the upgrades and colours are for
inline constexpr const char* CarColor = "CarColor";    // + CarID, the chosen colour: ColorPicker
inline constexpr const char* Engine = "Engine";        // + CarID, upgrade levels: UpgradeLoader reads
inline constexpr const char* Speed = "Speed";
inline constexpr const char* Brake = "Brake";
inline constexpr const char* Collapse = "Collapse";  // + car index, the car's look: CarLoad
inline constexpr const char* Camber = "Camber";
inline constexpr const char* Wheel = "Wheel";
inline constexpr const char* Glass = "Glass";
inline constexpr const char* DollarsSpent = "DollarsSpent";  // int, dollars paid for cars: Wallet
inline constexpr const char* MusicVolume = "MusicVolume";    // float 0..1: the settings' music slider

// Career levels
inline constexpr const char* LevelId = "LevelID";  // int, the level to play: LevelGUI, NextLevelButton
inline constexpr const char* LevelsInProgress = "LevelsInProgress";  // int, 1 + leading completed levels
inline constexpr const char* Completed = "Completed";                // + level, present once completed: ParkingManager
inline constexpr const char* Star = "Star";                          // + level, 0..3 stars: ParkingManager
inline constexpr const char* Minutes = "Minutes";                    // + level, float, the time record
inline constexpr const char* Seconds = "Seconds";
inline constexpr const char* AssistFailures = "AssistFailures";  // + level, failed attempts: ParkAssist

// Statistics (ints, read by Statistics)
inline constexpr const char* TotalPassed = "TotalPassed";
inline constexpr const char* TotalFailed = "TotalFailed";
inline constexpr const char* PassedLevels = "PassedLevels";
inline constexpr const char* TotalCollisions = "TotalCollisions";
inline constexpr const char* Coins = "Coins";  // dollars earned; the wallet's takings too
inline constexpr const char* LevelXp = "LevelXP";
inline constexpr const char* LevelNum = "LevelNum";

// City coins
inline constexpr const char* AllCoinCount = "AllCoinCount";  // int, coins collected: DestroyCoin; CounterCityCoin reads
inline constexpr const char* Num = "Num";                    // + coin index, 1 = collected: DestroyCoin
inline constexpr const char* DNum = "DNum";                  // + coin index, read while Num + index is absent

// Controls and settings
inline constexpr const char* ControlType = "ControlType";  // int: CustomInputSystem; InputSystem reads
inline constexpr const char* AmbientSound = "AmbientSound";
inline constexpr const char* Shaft = "Shaft";
inline constexpr const char* ColorGrading = "colorGrading";
inline constexpr const char* ShowFps = "ShowFPS";
inline constexpr const char* Bloom = "Bloom";
inline constexpr const char* VSync = "vSync";
inline constexpr const char* AmplifyColor = "amplifyColor";
inline constexpr const char* Quality = "Quality";
inline constexpr const char* Resolution = "Resolution";
inline constexpr const char* AntiAliasing = "AntiAliasing";
inline constexpr const char* TextureSampler = "TextureSampler";
inline constexpr const char* FullScreen = "FullScreen";
inline constexpr const char* ParkingSensors = "ParkingSensors";  // 3 on (the default when absent), 0 off
inline constexpr const char* Ghost = "Ghost";                    // the replay's ghost car: 3 on, 0 off
// + level, a level's kept best drive (never part of a drive's log): game/replay
inline constexpr const char* BestAttempt = "BestAttempt";
// int, the level whose kept best the level list asked to watch: set by a tile's REPLAY,
// taken (and deleted) by the City at the level's start, dropped by the garage at its start.
inline constexpr const char* ReplayRequest = "BestAttemptReplay";

// A key of the prefix followed by a number.
inline std::string Keyed(const char* prefix, int n) { return prefix + std::to_string(n); }

}  // namespace TorvikGame::PrefKeys
