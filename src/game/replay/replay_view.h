#pragma once
// Watching a level's kept best attempt: a solid copy of the car drives the kept track
// again while the player pauses, plays it at a quarter, normal or four times speed,
// scrubs along it, and watches from behind the car, from above or from a free orbit.
// The track is the simulated car's pose every few steps of the recorded attempt, so a
// seek is a look-up, not a re-run.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/ui_rect.h"

namespace Platform {
class Camera;
class MeshRenderer;
class Overlay;
class Scene;
class SceneObject;
}  // namespace Platform

namespace TorvikGame::Game {

class GhostCar;

// While the finish window is shown and the level has a kept best, "REPLAY" under it
// (or the R key) opens the view of that drive. When the level list's REPLAY started the
// level, the view opens at once over the level, and closing it goes to the garage.
class ReplayOffer : public Platform::Component {
public:
    void OnUpdate() override;
    void OnOverlay(Platform::Overlay& overlay) override;
    void Play();
    bool Offered() const { return _shown && _available; }
    static Platform::UiRect Rect(float w, float h);

private:
    Platform::SceneObject* Window() const;
    void TakeRequest();
    bool _shown = false, _available = false, _asked = false;
};

class ReplayView : public Platform::Component {
    friend class ReplayOffer;  // opens it for the level list

public:
    enum class View { Chase, Above, Orbit };

    // Puts `window` away and plays the level's kept best; null when there is none to play.
    static ReplayView* Open(Platform::Scene& scene, int level, Platform::SceneObject* window);

    void OnUpdate() override;
    void OnOverlay(Platform::Overlay& overlay) override;
    void OnDestroy() override;

    // The controls (also the on-screen buttons and keys).
    void TogglePause() { paused = !paused; }
    void SetQuarterSpeed() { speed = 0.25f; }
    void SetNormalSpeed() { speed = 1.0f; }
    void SetFourTimesSpeed() { speed = 4.0f; }
    void NextView();
    void Seek(double seconds);
    void Close();

    double Seconds() const;
    double Length() const;
    static const char* ViewName(View view);

    bool paused = false;
    float speed = 1.0f;
    float seconds = 0;  // where the replay stands (read-only: Seek moves it)
    View view = View::Chase;

private:
    struct Control {
        std::string caption;
        Platform::UiRect rect;
        bool lit = false;
    };
    std::vector<Control> Controls(float w, float h) const;
    Platform::UiRect Bar(float w, float h) const;
    void HandlePointer();
    void PlaceCamera(float dt);
    void Restore();

    GhostCar* _car = nullptr;
    Platform::SceneObject* _window = nullptr;
    bool _toGarage = false;      // opened from the level list: the level waits, closing leaves it
    Platform::Camera* _camera = nullptr;
    std::vector<Platform::Component*> _stopped;       // the camera's own movers, held while the view runs
    std::vector<Platform::MeshRenderer*> _hidden;     // the player's car, hidden under the replay's
    std::vector<Platform::SceneObject*> _hiddenObjects;  // ghosts
    double _steps = 0;
    float _orbitYaw = 0, _orbitPitch = 25, _orbitDistance = 9;
    Platform::Vec3 _eye{0, 0, 0};
    bool _placed = false, _scrubbing = false, _restored = false;
};

}  // namespace TorvikGame::Game
