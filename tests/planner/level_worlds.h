#pragma once
// The career levels and the garage's cars as the planner sees them, read from
// the real level and car files (each level at the origin, as in its file).
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "assist/level_geometry.h"
#include "platform/app/log.h"
#include "platform/data/resources.h"
#include "platform/data/scene_builder.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/runtime/host_systems.h"
#include "platform/vehicle/vehicle_controller.h"
#include "registry/game_registry.h"

namespace PlannerTest {

constexpr int kLevels = 10;
constexpr int kCars = 6;

struct LevelWorld {
    std::unique_ptr<Platform::Scene> scene;
    TorvikGame::Assist::LevelGeometry level;
    TorvikGame::Assist::CarShape car;
    Planner::Pose start;  // the car's rear axle at the level's start
    Platform::SceneObject* carObject = nullptr;
    std::string error;
};

inline LevelWorld LoadLevelWorld(int level, int car) {
    static bool registered = false;
    if (!registered) {
        Platform::Log::SetEcho(false);
        Platform::Resources::SetRoot(std::string(TORVIK_SOURCE_DIR) + "/assets");
        Platform::RegisterHostComponents();
        TorvikGame::RegisterGameComponents();
        registered = true;
    }
    static const char* cars[kCars] = {"00-hatchback", "01-saloon", "02-estate", "03-suv", "04-van", "05-sports"};
    char text[512];
    std::snprintf(text, sizeof text,
                  R"({"objects":[{"name":"DriveCanvas"},{"template":"Prefabs/UI/LevelHud"},)"
                  R"({"template":"Prefabs/UI/FinishWindow"},{"template":"Prefabs/UI/FailedWindow"},)"
                  R"({"name":"Level","template":"Prefabs/Levels/Level%02d"},)"
                  R"({"name":"Car","template":"Prefabs/Cars/%s","position":[0,0,-500]}]})",
                  level, cars[car]);
    LevelWorld w;
    auto built = Platform::SceneBuilder::BuildFromText(text, "PlannerLevel", "planner-level.json");
    if (!built.scene) {
        w.error = built.error;
        return w;
    }
    w.scene = std::move(built.scene);
    Platform::SceneObject* root = w.scene->FindByName("Level");
    Platform::SceneObject* carObject = w.scene->FindByName("Car");
    if (!root || !carObject || !TorvikGame::Assist::ReadLevel(*root, w.level, w.error)) {
        if (w.error.empty()) w.error = "level or car missing";
        return w;
    }
    auto* vc = carObject->GetComponent<Platform::VehicleController>();
    w.car = TorvikGame::Assist::ReadCar(*carObject, vc ? vc->maxSteerAngle : 35.0f);
    // The car stands at the start as it is spawned: its origin on the marker.
    for (const auto& c : root->Children())
        if (c->name == "Start") {
            carObject->GetTransform().SetPosition(c->GetTransform().Position());
            carObject->GetTransform().SetRotation(c->GetTransform().Rotation());
        }
    w.start = TorvikGame::Assist::AxlePose(w.car, carObject->GetTransform());
    w.carObject = carObject;
    return w;
}

}  // namespace PlannerTest
