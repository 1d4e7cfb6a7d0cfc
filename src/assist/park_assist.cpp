#include "assist/park_assist.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/pref_keys.h"
#include "driving/input_system.h"
#include "game/levels_setup.h"
#include "game/parking_manager.h"
#include "game/trailer_hitch.h"
#include "platform/app/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/components/mesh_renderer.h"
#include "platform/render/mesh_data.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"

namespace TorvikGame::Assist {
namespace {

using Platform::Input;

// The saved count of failed attempts of level L, after which "Show me" is free.
std::string FailuresKey() {
    return PrefKeys::AssistFailures + std::to_string(Platform::PlayerPrefs::GetInt(PrefKeys::LevelId, 0));
}

constexpr double kStill = 0.06;     // m/s: standing
constexpr double kGearSpeed = 0.15; // m/s: slow enough to change gear

}  // namespace

ParkAssist* ParkAssist::Find() {
    Platform::Scene* scene = Platform::Engine::ActiveScene();
    return scene ? scene->FindObjectOfType<ParkAssist>() : nullptr;
}

bool ParkAssist::ShowMeFree() const {
    return Platform::PlayerPrefs::GetInt(FailuresKey(), 0) >= freeAfterFailures;
}

void ParkAssist::ShowMe() {
    if (!ShowMeFree() && !_shown) return;
    _shown = !_shown;
    _drawnFrom = ~std::size_t(0);
    if (_shown && FindLevel() && !_follower.HasPath()) Replan();
    if (!_shown && guide) guide->mesh.reset();
}

void ParkAssist::Park() {
    if (!FindLevel()) {
        Platform::Log::Info("Autopilot: no career level to park in");
        return;
    }
    Platform::Log::Info("Autopilot: parking");
    _mode = Mode::Stopping;
}

void ParkAssist::Off() {
    if (_mode == Mode::Idle) return;
    Platform::Log::Info("Autopilot: off");
    _mode = Mode::Idle;
    Release();
}

void ParkAssist::OnStart() {
    Planner::FollowerSettings settings;
    settings.strayed = strayDistance;
    _follower = Planner::PathFollower(settings);
    if (!showMeButton) return;
    showMeButton->onClick.AddListener([this] { ShowMe(); }, this, "ShowMe");
    _listening = Platform::WeakRef<Platform::Button>(showMeButton);
}

void ParkAssist::OnDestroy() {
    if (Platform::Button* b = _listening.get()) b->onClick.RemoveListener(this, "ShowMe");
}

void ParkAssist::OnDisable() {
    if (_mode != Mode::Idle) Release();
    _mode = Mode::Idle;
}

void ParkAssist::Release() {
    Input::ResetAxis("Horizontal");
    Input::ResetAxis("Vertical");
}

bool ParkAssist::FindLevel() {
    if (_found && _car) return true;
    Platform::Scene* scene = gameObject().GetScene();
    if (!scene) return false;
    // The judge first: without one (the free drive) there is nothing more to look for.
    // Looked for again only when the scene's objects or components changed; of those found,
    // the first standing active, as a search of the active objects would find it.
    if (_judgesOf != scene || _judgesAt != Platform::Scene::Generation()) {
        _judges.clear();
        for (ParkingManager* m : scene->FindObjectsOfType<ParkingManager>(true)) _judges.emplace_back(m);
        _judgesOf = scene;
        _judgesAt = Platform::Scene::Generation();
    }
    ParkingManager* judge = nullptr;
    for (const auto& ref : _judges)
        if (ParkingManager* m = ref.get(); m && !m->IsDestroyed() && m->gameObject().activeInHierarchy()) {
            judge = m;
            break;
        }
    _manager = judge;
    if (!_manager) return false;
    _car = scene->FindObjectOfType<Platform::VehicleController>();
    _input = scene->FindObjectOfType<InputSystem>();
    if (!_car) return false;
    // The level is the manager's ancestor just below the levels' list.
    _level = &_manager->gameObject();
    _failedMenu = _manager->FailedMenu;
    while (_level->Parent() && !_level->Parent()->GetComponent<Game::LevelsSetup>()) _level = _level->Parent();
    std::string error;
    if (!ReadLevel(*_level, _geometry, error)) {
        if (error != _lastError) Platform::Log::Info("Parking assistant: " + error);
        _lastError = error;
        return false;
    }
    _shape = ReadCar(_car->gameObject(), _car->maxSteerAngle);
    _found = true;
    return true;
}

Planner::Pose ParkAssist::CarAxle() const { return AxlePose(_shape, _car->transform()); }

double ParkAssist::CarSpeed() const { return _car->SpeedKmh() / 3.6; }

bool ParkAssist::AttemptOver() const {
    const ParkingManager* m = _manager.get();
    return !m || m->FinisheD || (_failedMenu && _failedMenu->activeInHierarchy());
}

bool ParkAssist::Replan() {
    // A search that found nothing is not repeated at once: the car has to move (or wait) first.
    if (_coolDown > 0) return false;
    const Planner::Pose axle = CarAxle();
    Planner::State start{axle, axle.heading};
    RefreshTrailer(_geometry);
    Planner::Problem problem;
    const bool hitched = _geometry.hitch && _geometry.hitch->hitched;
    _hitchPlan = _geometry.trailer && _geometry.hitch && !hitched;
    _towPlan = _geometry.trailer && hitched;
    if (_hitchPlan) {
        problem = HitchProblem(_geometry, _shape, start);
    } else {
        Planner::Trailer trailer;
        if (_towPlan) trailer = ReadTrailer(_geometry, _shape, _car->transform(), start.trailerHeading);
        problem = ParkingProblem(_geometry, _shape, start, trailer);
    }
    // Room to spare where there is room (the car follows within a few centimetres, not exactly),
    // less where it is tight.
    Planner::Result r;
    for (double margin : {0.3, 0.15, 0.05}) {
        problem.settings.margin = margin;
        r = Planner::Plan(problem);
        if (r.found) break;
    }
    ++_plans;
    _drawnFrom = ~std::size_t(0);
    if (!r.found) {
        _coolDown = 120;
        _follower.SetPath({});
        if (r.reason != _lastError) Platform::Log::Info("Parking assistant: " + r.reason);
        _lastError = r.reason;
        return false;
    }
    _follower.SetPath(std::move(r.points), _towPlan);
    return true;
}

void ParkAssist::UpdateShowMe() {
    // A failed attempt counts once, when its window shows.
    const bool failed = _failedMenu && _failedMenu->activeInHierarchy();
    if (failed && !_failedSeen)
        Platform::PlayerPrefs::SetInt(FailuresKey(), Platform::PlayerPrefs::GetInt(FailuresKey(), 0) + 1);
    _failedSeen = failed;
    const int left = freeAfterFailures - Platform::PlayerPrefs::GetInt(FailuresKey(), 0);
    if (showMeButton) showMeButton->SetInteractable(left <= 0);
    if (showMeText) {
        std::string caption = _shown ? "HIDE LINE" : "SHOW ME";
        if (left > 0) caption = "SHOW ME after " + std::to_string(left) + (left == 1 ? " fail" : " fails");
        if (showMeText->text != caption) showMeText->SetText(caption);
    }
}

void ParkAssist::OnUpdate() {
    if (_coolDown > 0) --_coolDown;
    // Outside a career level (the free drive) the scene holds no judge: look again
    // only now and then, not with a walk over every object each frame.
    if (!_found && _searchWait > 0) {
        --_searchWait;
        return;
    }
    if (!FindLevel()) {
        _searchWait = 30;
        return;
    }
    UpdateShowMe();
    const bool over = AttemptOver();
    if (over) {
        if (_mode != Mode::Idle) Off();
        if (guide && guide->mesh) guide->mesh.reset();
        return;
    }
    if (_shown) {
        // The line follows the car: a new one when it strays, the part behind it dropped.
        if (_mode == Mode::Idle) {
            const Planner::FollowCommand c = _follower.Step(CarAxle(), CarSpeed());
            if (c.strayed || !_follower.HasPath()) Replan();
            else if (c.changeGear || (c.speed == 0 && !c.finished && CarSpeed() * c.direction < -0.2)) _follower.NextPart();
        }
        if (_follower.At() != _drawnFrom && (_drawnFrom == ~std::size_t(0) || _follower.At() >= _drawnFrom + 3 ||
                                             _follower.At() < _drawnFrom))
            BuildLine();
    }
}

void ParkAssist::OnPhysicsStep(float) {
    if (_mode == Mode::Idle || !_found || !_car) return;
    const bool over = AttemptOver();
    if (over) return;  // the frame's update gives the car back
    Steer();
}

void ParkAssist::Steer() {
    const double v = CarSpeed();
    // The pedal: forward drives, back brakes and then reverses; the reverse mode swaps them.
    const float sense = (_input && _input->reversing) ? -1.0f : 1.0f;
    float horizontal = 0, pedal = 0;  // pedal >0 pushes the car forward, <0 backwards
    const bool hitched = _geometry.hitch && _geometry.hitch->hitched;
    if (_mode == Mode::Following && _hitchPlan && hitched) _mode = Mode::Stopping;  // coupled: plan the tow
    if (_mode == Mode::Stopping) {
        // Brake against the motion; below a crawl the car holds itself.
        if (std::fabs(v) > kGearSpeed) pedal = v > 0 ? -1.0f : 1.0f;
        if (std::fabs(v) <= kStill) {
            if (++_waitFrames > 6) {
                _waitFrames = 0;
                if (Replan()) _mode = Mode::Following;
            }
        } else {
            _waitFrames = 0;
        }
    } else {
        Planner::FollowCommand c = _follower.Step(CarAxle(), v);
        if (c.strayed) {
            _mode = Mode::Stopping;
        } else {
            if (c.changeGear) {
                _follower.NextPart();
                c = _follower.Step(CarAxle(), v);
            }
            if (c.finished && _hitchPlan && !hitched) {
                // Not coupled yet where the plan ends: creep back until the hitch takes.
                c.finished = false;
                c.speed = 0.35;
                c.direction = -1;
                c.curvature = 0;
            }
            const double along = v * c.direction;  // positive: the way the path goes
            if (c.speed <= 0) {
                // Stop here: brake while rolling, then let the car hold itself.
                if (along > kGearSpeed) pedal = -float(c.direction) * float(std::min(1.0, 0.4 + along));
            } else if (along < -0.1) {
                pedal = float(c.direction);  // rolling the wrong way: brake, then go
            } else if (along < c.speed) {
                pedal = float(c.direction) * float(std::clamp(0.25 + 1.2 * (c.speed - along), 0.0, 1.0));
            } else if (along > c.speed + 0.15) {
                pedal = -float(c.direction) * float(std::clamp(0.8 * (along - c.speed), 0.1, 1.0));
                if (along < 0.3) pedal = 0;  // never so hard near a standstill that it turns into reverse
            }
            // Pressing on without moving: something is in the way. Stop and think again.
            _stuckFrames = (std::fabs(pedal) > 0.2f && std::fabs(v) < 0.08) ? _stuckFrames + 1 : 0;
            if (_stuckFrames > 90) {
                _stuckFrames = 0;
                _mode = Mode::Stopping;
            }
            // The wheel: positive turns right, the path's curvature is positive to the left.
            const double wheel = std::atan(c.curvature * _shape.car.wheelbase);
            horizontal = float(std::clamp(-wheel / std::max(_shape.car.maxSteer, 0.05), -1.0, 1.0));
        }
    }
    Input::InjectAxis("Horizontal", horizontal);
    Input::InjectAxis("Vertical", pedal * sense);
}

float ParkAssist::GroundHeight(float x, float z, float near) const {
    // Down from above the car's roof; the car itself is not ground.
    Platform::Vec3 from(x, near + 4.0f, z);
    for (int tries = 0; tries < 4; ++tries) {
        Platform::RaycastHit hit;
        if (!Platform::Physics::Raycast(from, Platform::Vec3(0, -1, 0), 10.0f, hit)) return near;
        const Platform::SceneObject* o = &hit.collider->gameObject();
        bool mine = false;
        for (; o; o = o->Parent())
            if (o == &_car->gameObject() || (_geometry.trailer && o == _geometry.trailer)) mine = true;
        if (!mine) return hit.point.y;
        from.y = hit.point.y - 0.01f;
    }
    return near;
}

void ParkAssist::BuildLine() {
    _drawnFrom = _follower.At();
    if (!guide) return;
    const auto& pts = _follower.Path();
    if (pts.empty() || _drawnFrom + 1 >= pts.size()) {
        guide->mesh.reset();
        return;
    }
    // The line runs under the car's middle, a little above the road, forward and reverse parts apart.
    auto data = std::make_shared<Platform::MeshData>();
    Platform::MeshData parts[3];
    const double middle = _shape.middleZ - _shape.axleZ;
    const float baseY = _level ? _level->GetTransform().Position().y : 0.0f;
    float height = baseY;
    const float half = lineWidth / 2;
    auto ground = [&](std::size_t i, float& x, float& y, float& z) {
        const auto& p = pts[i];
        x = float(p.x + middle * std::cos(p.heading));
        z = float(p.y + middle * std::sin(p.heading));
        if (i % 5 == 0 || i == _drawnFrom) height = GroundHeight(x, z, height);
        y = height + 0.03f;
    };
    auto addQuad = [](Platform::MeshData& m, const glm::vec3 (&q)[4]) {
        const auto base = std::uint32_t(m.positions.size());
        for (const auto& v : q) {
            m.positions.push_back(v);
            m.normals.push_back({0, 1, 0});
            m.uvs.push_back({0, 0});
        }
        // Both windings: seen from above whichever way the renderer culls.
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u, 0u, 2u, 1u, 0u, 3u, 2u}) m.indices.push_back(base + i);
    };
    float px = 0, py = 0, pz = 0;
    ground(_drawnFrom, px, py, pz);
    for (std::size_t i = _drawnFrom + 1; i < pts.size(); ++i) {
        float x, y, z;
        ground(i, x, y, z);
        const auto& a = pts[i - 1];
        const auto& b = pts[i];
        if (a.direction != b.direction) {
            // Where to change gear: a broad bar across the line.
            const float c = float(std::cos(a.heading)), s = float(std::sin(a.heading));
            const float w = 0.9f, d = 0.18f;
            const glm::vec3 q[4] = {{px - s * w - c * d, py + 0.005f, pz + c * w - s * d},
                                    {px + s * w - c * d, py + 0.005f, pz - c * w - s * d},
                                    {px + s * w + c * d, py + 0.005f, pz - c * w + s * d},
                                    {px - s * w + c * d, py + 0.005f, pz + c * w + s * d}};
            addQuad(parts[2], q);
        }
        // Dashes: 0.5 m drawn, 0.2 m left out, so the line reads as a path on the road.
        const bool dash = std::fmod(b.s, 0.7) < 0.5;
        if (dash) {
            const float ca = float(std::cos(a.heading)), sa = float(std::sin(a.heading));
            const float cb = float(std::cos(b.heading)), sb = float(std::sin(b.heading));
            const glm::vec3 q[4] = {{px - sa * half, py, pz + ca * half}, {px + sa * half, py, pz - ca * half},
                                    {x + sb * half, y, z - cb * half}, {x - sb * half, y, z + cb * half}};
            addQuad(parts[b.direction > 0 ? 0 : 1], q);
        }
        px = x, py = y, pz = z;
    }
    for (auto& part : parts) {
        if (part.indices.empty()) {  // keep the submesh slots: one degenerate triangle
            part.positions = {{0, -100, 0}, {0, -100, 0}, {0, -100, 0}};
            part.normals = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
            part.uvs = {{0, 0}, {0, 0}, {0, 0}};
            part.indices = {0, 1, 2};
        }
        data->Append(part, glm::mat4(1.0f), true);
    }
    // The renderer's object stands at the world's origin; the points are world points.
    guide->gameObject().GetTransform().SetPosition(Platform::Vec3(0));
    guide->gameObject().GetTransform().SetRotation(Platform::Quat(1, 0, 0, 0));
    guide->mesh = data;
}

}  // namespace TorvikGame::Assist
