#pragma once
// The parking assistant of a career level: plans the car's way into the bay,
// draws it on the road behind the "Show me" control (free once the level has
// been failed twice), and on request parks the car itself, through the same
// keys and axes a player uses, so every rule of the level holds for it.
#include <cstdint>
#include <string>
#include <vector>

#include "assist/level_geometry.h"
#include "planner/path_follower.h"
#include "platform/engine/component.h"

namespace Platform {
class Button;
class MeshRenderer;
class Text;
class VehicleController;
}  // namespace Platform

class InputSystem;
class ParkingManager;

namespace TorvikGame::Assist {

class ParkAssist : public Platform::Component {
public:
    // Designer-set.
    Platform::MeshRenderer* guide = nullptr;  // the line; its materials: forward, reverse, the gear changes
    Platform::Button* showMeButton = nullptr;
    Platform::Text* showMeText = nullptr;
    int freeAfterFailures = 2;                // failed attempts of a level after which "Show me" is free
    float lineWidth = 0.24f;
    float strayDistance = 1.0f;               // metres off the line that call for a new one

    void ShowMe();     // shows or hides the guide line, when it is free
    void Park();       // the autopilot takes the car until the level ends
    void Off();        // and gives it back

    bool GuideShown() const { return _shown; }
    bool Driving() const { return _mode != Mode::Idle; }
    bool ShowMeFree() const;
    const Planner::PathFollower& Follower() const { return _follower; }
    int Plans() const { return _plans; }

    // The one in the active scene, or null.
    static ParkAssist* Find();

    void OnStart() override;
    void OnUpdate() override;
    void OnPhysicsStep(float step) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class Mode { Idle, Stopping, Following, Hitching };

    bool FindLevel();
    bool Replan();
    void Steer();
    void UpdateShowMe();
    void BuildLine();
    void Release();
    float GroundHeight(float x, float z, float near) const;
    Planner::Pose CarAxle() const;
    double CarSpeed() const;
    bool AttemptOver() const;

    bool _shown = false;
    Mode _mode = Mode::Idle;
    bool _found = false;
    int _searchWait = 0;  // frames until the next look for a level
    // The judge goes on the attempt's last touch while the level stays: held weakly.
    Platform::WeakRef<ParkingManager> _manager;
    // Every judge in the scene, active or not, in tree order, as the scene stood at _judgesAt.
    std::vector<Platform::WeakRef<ParkingManager>> _judges;
    const Platform::Scene* _judgesOf = nullptr;
    std::uint64_t _judgesAt = 0;
    Platform::SceneObject* _failedMenu = nullptr;
    Platform::SceneObject* _level = nullptr;
    Platform::VehicleController* _car = nullptr;
    InputSystem* _input = nullptr;
    LevelGeometry _geometry;
    CarShape _shape;
    Planner::PathFollower _follower;
    bool _towPlan = false;      // the path tows the trailer
    bool _hitchPlan = false;    // the path backs onto the trailer
    std::size_t _drawnFrom = ~std::size_t(0);
    int _plans = 0;
    bool _failedSeen = false;
    int _waitFrames = 0;
    int _stuckFrames = 0;
    int _coolDown = 0;          // frames before a failed search is tried again
    std::string _lastError;
    Platform::WeakRef<Platform::Button> _listening;  // the button whose clicks come here
};

}  // namespace TorvikGame::Assist
