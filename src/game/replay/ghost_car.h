#pragma once
// A translucent copy of the player's car that drives the level's kept best attempt
// beside it: only meshes, no body or collider, so nothing touches it and no hash
// counts it. It follows the kept track by the running attempt's step.
#include <vector>

#include "core/pref_keys.h"
#include "platform/engine/component.h"
#include "platform/runtime/input_log.h"

namespace Platform {
class Scene;
class SceneObject;
}  // namespace Platform

namespace TorvikGame::Game {

class GhostCar : public Platform::Component {
public:
    static constexpr const char* Tag = "Ghost";
    // The replay's own objects (its offer, its view): like the ghost, not the game's state.
    static constexpr const char* ReplayTag = "Replay";
    // Saved value: 3 shows the ghost (the default), 0 hides it.
    static constexpr const char* SettingKey = PrefKeys::Ghost;
    static bool Enabled();

    // Builds a copy of `car`'s meshes as a root of `scene`, driving `track`: translucent
    // (the ghost) or solid (the replay's car, placed by its player).
    static GhostCar* Spawn(Platform::Scene& scene, const Platform::SceneObject& car, std::vector<Platform::CarPose> track,
                           bool glass = true);

    std::vector<Platform::CarPose> track;
    bool followsAttempt = true;  // placed by the running attempt's step
    void OnUpdate() override;

    // The pose `steps` (fractional) into the track, held at its ends.
    Platform::CarPose PoseAt(double steps) const;
    void PlaceAt(double steps);
};

}  // namespace TorvikGame::Game
