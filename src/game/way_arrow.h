#pragma once
// The way to the goal while it is off screen: an arrow at the edge of the
// screen turned towards it, with the distance in metres under it. The goal is
// the career level's bay; in the free drive, the nearer of the current
// checkpoint (or the route's finish) and the nearest coin. Hidden while the
// goal is in view (the bobbing arrow over it shows the way there), while the
// game is paused and once the level is decided.
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Platform {
class Camera;
class Text;
class Transform;
class UiImage;
}  // namespace Platform

class CheckpointManager;
class DestroyCoin;

class ParkingManager;
namespace TorvikGame::Game {
class Finish;
}

namespace TorvikGame::Game {

class WayArrow : public Platform::Component {
public:
    // The arrow's own object (an image pointing right) and the distance label under it.
    Platform::SceneObject* arrow = nullptr;
    Platform::Text* distanceText = nullptr;
    // Where the arrow may stand, in canvas units from the screen's edges: the sides, the top
    // (clear of the banner) and the bottom (clear of the speedometer) ...
    float edgeX = 130;
    float edgeTop = 150;
    float edgeBottom = 230;
    // ... and, in the four corners where the controls are, no nearer the side than cornerX
    // below cornerLow or above the top less cornerHigh.
    float cornerX = 340;
    float cornerLow = 330;
    float cornerHigh = 320;
    // Where on the goal the arrow aims, metres above its origin.
    float aimHeight = 0.5f;

    void OnStart() override;
    void OnUpdate() override;

    // Readable state: shown (the goal off screen), its turn in degrees (0 right, 90 up the
    // screen) and the distance to the goal in metres.
    bool Shown() const { return _shown; }
    float Angle() const { return _angle; }
    float Distance() const { return _distance; }

private:
    void Gather();
    const Platform::Transform* Goal(const Platform::Vec3& car) const;
    Platform::Camera* ScreenCamera() const;
    void Show(bool shown);

    bool _gathered = false;
    bool _shown = false;
    float _angle = 0, _distance = 0;
    Platform::WeakRef<ParkingManager> _manager;
    Platform::WeakRef<CheckpointManager> _chain;
    std::vector<Platform::WeakRef<DestroyCoin>> _coins;
    std::vector<Platform::WeakRef<Finish>> _finishes;
    // Every camera in the scene, active or not, in tree order, as the scene stood at _camerasAt.
    mutable std::vector<Platform::WeakRef<Platform::Camera>> _cameras;
    mutable const Platform::Scene* _camerasOf = nullptr;
    mutable std::uint64_t _camerasAt = 0;
};

}  // namespace TorvikGame::Game
