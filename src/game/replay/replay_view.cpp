/*
 * Offers and runs the replay of a level's kept best drive. ReplayOffer opens the view, either from
 * the finish window or from a stored request read on its first update. ReplayView::Open then swaps
 * the player's car for a solid copy, holds the camera's movers and remembers what it switched off.
 * While open, the view keeps one position, _steps, which playing, keys and scrubbing change
 * through Seek, and the camera is placed after it. Close undoes the swap once, guarded by
 * _restored, and removes the copy and the view.
 */
#include "game/replay/replay_view.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <typeindex>

#include "core/pref_keys.h"
#include "core/scene_events.h"
#include "game/parking_manager.h"
#include "game/replay/attempt_probe.h"
#include "game/replay/ghost_car.h"
#include "platform/app/log.h"
#include "platform/data/registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/components/camera.h"
#include "platform/render/components/mesh_renderer.h"
#include "platform/ui/overlay.h"

namespace TorvikGame::Game {
namespace {

constexpr Platform::Color kPanel{0.11f, 0.14f, 0.19f, 0.86f};
constexpr Platform::Color kButton{0.23f, 0.27f, 0.35f, 0.95f};
// Marks what is on: a lit control, the played share of the bar, and the offer's own button.
constexpr Platform::Color kLit{0.18f, 0.61f, 0.35f, 1.0f};
constexpr Platform::Color kText{0.93f, 0.95f, 0.97f, 1.0f};
constexpr Platform::Color kMuted{0.62f, 0.70f, 0.78f, 1.0f};

// The edges count as inside, so a point on the border of two touching rectangles is in both.
bool Inside(const Platform::UiRect& r, Platform::Vec2 p) {
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

// Minutes, seconds and tenths, cut off rather than rounded: 75.46 gives "01:15.4".
std::string Clock(double seconds) {
    char buf[32];
    const int whole = static_cast<int>(seconds);
    std::snprintf(buf, sizeof buf, "%02d:%02d.%d", whole / 60, whole % 60,
                  static_cast<int>((seconds - whole) * 10.0) % 10);
    return buf;
}

// Whether a component is one of the game's camera movers (the chase camera, the car-mounted ones).
bool MovesTheCamera(const Platform::Component& c) {
    // The type must match exactly, so a class derived from one of these is not recognised. A name
    // that is not registered is passed over.
    for (const char* name : {"SmoothFollow", "CarCameraMount"})
        if (const Platform::TypeInfo* info = Platform::Registry::Find(name); info && info->type == std::type_index(typeid(c)))
            return true;
    return false;
}

Platform::Vec3 Forward(const Platform::Transform& t) { return t.Rotation() * Platform::Vec3(0, 0, 1); }

}  // namespace

Platform::SceneObject* ReplayOffer::Window() const {
    Platform::Scene* scene = gameObject().GetScene();
    return scene ? scene->Find("FinishWindow") : nullptr;
}

// Sizes are for a screen 720 high and scale with its height. At 1280 by 720 the button starts at
// 565, 612 and measures 150 by 44.
Platform::UiRect ReplayOffer::Rect(float w, float h) {
    const float u = h / 720.0f;
    return {w * 0.5f - 75 * u, h * 0.5f + 252 * u, 150 * u, 44 * u};  // just under the finish window
}

// The level list's one-shot request: read once, at the level's start, and deleted as it is
// read, so a second start of the level (or one after a crash) plays the level as usual.
void ReplayOffer::TakeRequest() {
    using Platform::PlayerPrefs;
    // Set before any early return, so the store is asked once in this component's life, whatever
    // comes of it.
    _asked = true;
    if (!PlayerPrefs::HasKey(PrefKeys::ReplayRequest)) return;
    const int level = PlayerPrefs::GetInt(PrefKeys::ReplayRequest, -1);
    PlayerPrefs::DeleteKey(PrefKeys::ReplayRequest);
    Platform::Scene* scene = gameObject().GetScene();
    // The request is already deleted here, so one meant for another level is dropped, not kept for
    // later.
    if (!scene || level != ParkingManager::LevelIndex()) return;
    ReplayView* view = ReplayView::Open(*scene, level, nullptr);
    if (!view) return;
    // Set only on this path: a view opened from the finish window returns to that window instead.
    view->_toGarage = true;
    // Watching is not an attempt: the level's judge stands down, so its clock cannot run out
    // under the replay and nothing is scored or counted as failed.
    if (auto* judge = scene->FindObjectOfType<ParkingManager>()) judge->SetEnabled(false);
}

void ReplayOffer::OnUpdate() {
    if (!_asked) TakeRequest();
    Platform::SceneObject* window = Window();
    const bool shown = window && window->activeInHierarchy();
    // The kept attempt is loaded only on the frame the window appears, not on each frame it stays
    // up. Two poses are required because Open refuses fewer, and the offer must not promise a
    // drive that cannot be played.
    if (shown && !_shown) {
        KeptAttempt best;
        _available = LoadKeptAttempt(ParkingManager::LevelIndex(), best) && best.track.size() >= 2;
    }
    _shown = shown;
    if (!Offered()) return;
    const Platform::Vec2 screen = Platform::Camera::ScreenSize();
    const Platform::Vec2 raw = Platform::Input::MousePosition();
    // The mouse counts y from the bottom and Rect from the top, hence the flip before the test.
    const bool pressed = Platform::Input::GetMouseButtonDown(0) &&
                         Inside(Rect(screen.x, screen.y), {raw.x, screen.y - raw.y});
    if (pressed || Platform::Input::GetKeyDown("r")) Play();
}

void ReplayOffer::OnOverlay(Platform::Overlay& overlay) {
    if (!Offered()) return;
    const float w = float(overlay.ScreenWidth()), h = float(overlay.ScreenHeight());
    // The same rectangle is used for the click test in OnUpdate, so the picture and the touch area
    // move together.
    const Platform::UiRect r = Rect(w, h);
    overlay.Box(r, kLit, "rounded");
    overlay.Label(r, "REPLAY", 22 * h / 720.0f, kText, Platform::TextAlignment::MiddleCenter);
}

void ReplayOffer::Play() {
    Platform::Scene* scene = gameObject().GetScene();
    Platform::SceneObject* window = Window();
    if (!scene || !window || !window->activeInHierarchy()) return;
    // Forgetting that the window was shown makes its next appearance count as new, so after the
    // replay closes the offer is worked out again.
    _shown = false;
    ReplayView::Open(*scene, ParkingManager::LevelIndex(), window);
}

// Whatever can fail comes before the scene is changed: a null result leaves the window, the car
// and the camera as they were.
ReplayView* ReplayView::Open(Platform::Scene& scene, int level, Platform::SceneObject* window) {
    KeptAttempt best;
    // A single pose has no length to play, so at least two are needed.
    if (!LoadKeptAttempt(level, best) || best.track.size() < 2) {
        Platform::Log::Info("No kept drive of level " + std::to_string(level + 1) + " to replay");
        return nullptr;
    }
    const std::vector<Platform::SceneObject*> cars = scene.FindWithTag("Player");
    if (cars.empty()) return nullptr;
    std::vector<Platform::SceneObject*> ghosts;
    // Gathered before Spawn, since the replay's car carries the same tag and would otherwise be
    // hidden as well. Only active roots are taken: pieces go with their root, and a ghost that was
    // already off must not be turned on by Restore.
    for (Platform::SceneObject* o : scene.FindWithTag(GhostCar::Tag))
        if (!o->Parent() && o->activeSelf()) ghosts.push_back(o);

    const auto started = std::chrono::steady_clock::now();
    // Must run before the player's meshes are switched off below, because Spawn skips disabled
    // parts and would build an empty car.
    GhostCar* car = GhostCar::Spawn(scene, *cars.front(), std::move(best.track), false);
    if (!car) return nullptr;
    Platform::SceneObject& root = scene.CreateRoot("ReplayView");
    root.tag = GhostCar::ReplayTag;
    auto& view = root.AddComponent<ReplayView>();
    view._car = car;
    view._window = window;
    view._hiddenObjects = ghosts;
    for (Platform::SceneObject* g : ghosts) g->SetActive(false);
    std::vector<Platform::MeshRenderer*> parts;
    cars.front()->GetComponentsInChildren<Platform::MeshRenderer>(parts);
    for (Platform::MeshRenderer* part : parts)
        if (part->enabled()) {
            // Only parts that were enabled are noted, so Restore does not reveal ones the game had
            // hidden.
            part->SetEnabled(false);
            view._hidden.push_back(part);
        }
    view._camera = Platform::Camera::Main();
    if (view._camera)
        for (const auto& c : view._camera->gameObject().Components())
            if (c->enabled() && MovesTheCamera(*c)) {
                // Left running, these would move the camera as well and compete with PlaceCamera.
                c->SetEnabled(false);
                view._stopped.push_back(c.get());
            }
    if (window) window->SetActive(false);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    Platform::Log::Info("Replay of level " + std::to_string(level + 1) + ": " + Clock(view.Length()) + " long, set up in " +
                        std::to_string(static_cast<int>(std::ceil(ms))) + " ms");
    return &view;
}

double ReplayView::Length() const {
    if (!_car || _car->track.empty()) return 0;
    // Time lies between poses, so 101 poses make 100 intervals of kTrackEvery steps each.
    return double(_car->track.size() - 1) * Platform::kTrackEvery * Platform::Time::fixedDeltaTime();
}

double ReplayView::Seconds() const { return _steps * Platform::Time::fixedDeltaTime(); }

// The one way to move the replay: it clamps to the drive, stores the place in steps, refreshes the
// public seconds field and puts the car there. Seeking past the end therefore holds the last pose.
// The 0.02 only keeps the division valid when the fixed step is zero.
void ReplayView::Seek(double seconds) {
    const double step = Platform::Time::fixedDeltaTime();
    _steps = std::clamp(seconds, 0.0, Length()) / (step > 0 ? step : 0.02);
    this->seconds = static_cast<float>(Seconds());
    if (_car) _car->PlaceAt(_steps);
}

void ReplayView::NextView() {
    view = view == View::Chase ? View::Above : view == View::Above ? View::Orbit : View::Chase;
    // Makes PlaceCamera jump to the new view's spot instead of gliding there from the old one.
    _placed = false;
}

const char* ReplayView::ViewName(View v) {
    switch (v) {
        case View::Chase: return "CHASE";
        case View::Above: return "ABOVE";
        case View::Orbit: return "ORBIT";
    }
    return "";
}

// The panel stands at the foot of the screen, where the drive's own controls were: the
// counters down the left, the pause button and the rear view's picture stay in sight.
namespace {
constexpr float kPanelHeight = 182;
// Leaves a margin of 16 below the panel: on a screen 720 high it runs from 522 to 704.
float PanelTop(float h) { return h - (kPanelHeight + 16) * (h / 720.0f); }
}  // namespace

// Builds the row of buttons for both drawing and hit testing. The order is fixed by the switch in
// HandlePointer, which acts on the index, so a button added or moved here needs the same change
// there. At 1280 by 720 the row is 758 wide, starting at 261, with a button every 128.
std::vector<ReplayView::Control> ReplayView::Controls(float w, float h) const {
    const float u = h / 720.0f;
    const float bw = 118 * u, bh = 52 * u, gap = 10 * u;
    const char* captions[] = {paused ? "PLAY" : "PAUSE", "0.25x", "1x", "4x", ViewName(view), "CLOSE"};
    // Exact comparison works because the speed setters assign these same values; any other speed
    // lights none of the three.
    const bool lit[] = {paused, speed == 0.25f, speed == 1.0f, speed == 4.0f, false, false};
    const float total = 6 * bw + 5 * gap;
    std::vector<Control> out;
    for (int i = 0; i < 6; ++i)
        out.push_back({captions[i], {(w - total) * 0.5f + float(i) * (bw + gap), PanelTop(h) + 42 * u, bw, bh}, lit[i]});
    return out;
}

Platform::UiRect ReplayView::Bar(float w, float h) const {
    const float u = h / 720.0f;
    // As wide as the button row, or narrower where the screen would leave less than 40 scaled
    // pixels at either side.
    const float bw = std::min(w - 80 * u, 6 * 118 * u + 5 * 10 * u);
    return {(w - bw) * 0.5f, PanelTop(h) + 106 * u, bw, 26 * u};
}

void ReplayView::HandlePointer() {
    const Platform::Vec2 screen = Platform::Camera::ScreenSize();
    const float w = screen.x, h = screen.y;
    const Platform::Vec2 raw = Platform::Input::MousePosition();
    const Platform::Vec2 at{raw.x, h - raw.y};  // the overlay's pixels: from the top-left, y down
    const Platform::UiRect bar = Bar(w, h);
    if (Platform::Input::GetMouseButtonDown(0)) {
        _scrubbing = false;  // a press starts a drag of the scrubber only on the scrubber
        const std::vector<Control> controls = Controls(w, h);
        int hit = -1;
        for (std::size_t i = 0; i < controls.size(); ++i)
            if (Inside(controls[i].rect, at)) hit = int(i);
        switch (hit) {
            case 0: TogglePause(); break;
            case 1: SetQuarterSpeed(); break;
            case 2: SetNormalSpeed(); break;
            case 3: SetFourTimesSpeed(); break;
            case 4: NextView(); break;
            // Leaves at once, so the rest of the pointer handling does not act on a closed view.
            case 5: Close(); return;
            // The grab area is three bar heights tall, to make the thin bar easy to catch. At 720
            // high it spans 602 to 680 and overlaps the foot of the buttons, which end at 616; the
            // buttons win because they are tested first.
            default: _scrubbing = Inside({bar.x, bar.y - bar.height, bar.width, bar.height * 3}, at); break;
        }
    }
    if (!Platform::Input::GetMouseButton(0)) _scrubbing = false;
    if (_scrubbing) {
        // The pointer's share of the bar becomes a time, held at the ends when the drag runs past
        // them: halfway along a 40 second drive is 20 seconds.
        Seek(double(std::clamp((at.x - bar.x) / bar.width, 0.0f, 1.0f)) * Length());
    } else if (view == View::Orbit && Platform::Input::GetMouseButton(0)) {
        const Platform::Vec2 d = Platform::Input::MouseDelta();
        _orbitYaw += d.x * 0.3f;
        // The limits keep the eye above the car's level and short of straight overhead, where the
        // view would have no clear up direction.
        _orbitPitch = std::clamp(_orbitPitch - d.y * 0.3f, 5.0f, 85.0f);
    }
    if (view == View::Orbit)
        _orbitDistance = std::clamp(_orbitDistance - Platform::Input::MouseScrollDelta().y, 3.0f, 40.0f);
}

void ReplayView::OnUpdate() {
    using Platform::Input;
    if (_restored) return;
    if (Input::GetKeyDown("x")) {
        Close();
        return;
    }
    if (Input::GetKeyDown("space")) TogglePause();
    if (Input::GetKeyDown("1")) SetQuarterSpeed();
    if (Input::GetKeyDown("2")) SetNormalSpeed();
    if (Input::GetKeyDown("3")) SetFourTimesSpeed();
    if (Input::GetKeyDown("v")) NextView();
    if (Input::GetKeyDown("left")) Seek(Seconds() - 2.0);
    if (Input::GetKeyDown("right")) Seek(Seconds() + 2.0);
    if (Input::GetKeyDown("home")) Seek(0);
    HandlePointer();
    // The pointer may just have pressed CLOSE, after which the camera belongs to the game again.
    if (_restored) return;
    const float dt = Platform::Time::unscaledDeltaTime();
    // Unscaled time keeps the replay running whatever the game's time scale is. At 0.25x a frame
    // of 0.016 seconds advances the drive by 0.004. During a drag the pointer alone sets the
    // place, and at the end Seek's clamp holds the car still.
    if (!paused && !_scrubbing) Seek(Seconds() + double(dt) * speed);
    PlaceCamera(dt);
}

void ReplayView::PlaceCamera(float dt) {
    if (!_camera || !_car) return;
    const Platform::Transform& car = _car->gameObject().GetTransform();
    const Platform::Vec3 target = car.Position() + Platform::Vec3(0, 1.0f, 0);
    Platform::Vec3 flat = Forward(car);
    flat.y = 0;
    // The heading is flattened so the camera does not pitch with the car. A car pointing straight
    // up or down has no heading, and normalising a zero vector would spoil the position, so world
    // forward stands in.
    flat = glm::length(flat) > 1e-4f ? glm::normalize(flat) : Platform::Vec3(0, 0, 1);
    Platform::Vec3 eye;
    switch (view) {
        case View::Chase: eye = target - flat * 7.5f + Platform::Vec3(0, 2.6f, 0); break;
        case View::Above: eye = target - flat * 3.0f + Platform::Vec3(0, 20.0f, 0); break;
        case View::Orbit: {
            const float yaw = glm::radians(_orbitYaw), pitch = glm::radians(_orbitPitch);
            // Yaw and pitch place the eye on a sphere around the target. The starting pitch of 25
            // and distance of 9 put it about 3.8 up and 8.2 away along the ground.
            eye = target + _orbitDistance * Platform::Vec3(std::sin(yaw) * std::cos(pitch), std::sin(pitch),
                                                           std::cos(yaw) * std::cos(pitch));
            break;
        }
    }
    // The chase view trails the car as the game's follow camera does; the others hold still.
    const float follow = view == View::Chase && _placed ? 1.0f - std::exp(-dt * 5.0f * std::max(speed, 1.0f)) : 1.0f;
    // At 60 frames a second the chase eye covers about 8 percent of the gap per frame, and about
    // 28 percent at 4x, so a faster car is not left behind. A factor of 1 lands on the spot at
    // once, as for the first frame of a view.
    _eye = _eye + (eye - _eye) * follow;
    _placed = true;
    Platform::Transform& t = _camera->gameObject().GetTransform();
    t.SetPosition(_eye);
    // Aimed after the move, since the direction depends on where the camera now stands.
    t.LookAt(target);
}

void ReplayView::OnOverlay(Platform::Overlay& overlay) {
    if (_restored) return;
    const float w = float(overlay.ScreenWidth()), h = float(overlay.ScreenHeight());
    const float u = h / 720.0f;
    const Platform::UiRect bar = Bar(w, h);
    const float top = PanelTop(h);
    overlay.Box({bar.x - 16 * u, top, bar.width + 32 * u, kPanelHeight * u}, kPanel, "rounded");
    overlay.Label({bar.x, top + 6 * u, bar.width, 32 * u}, "REPLAY OF YOUR BEST", 22 * u, kMuted,
                  Platform::TextAlignment::MiddleLeft);
    overlay.Label({bar.x, top + 6 * u, bar.width, 32 * u}, Clock(Seconds()) + " / " + Clock(Length()), 22 * u, kText,
                  Platform::TextAlignment::MiddleRight);
    for (const Control& c : Controls(w, h)) {
        overlay.Box(c.rect, c.lit ? kLit : kButton, "rounded");
        overlay.Label(c.rect, c.caption, 22 * u, kText, Platform::TextAlignment::MiddleCenter);
    }
    const double length = Length();
    // An empty drive gives zero here rather than a division by zero.
    const float share = length > 0 ? float(Seconds() / length) : 0.0f;
    overlay.Box({bar.x, bar.y + bar.height * 0.35f, bar.width, bar.height * 0.3f}, kButton, "rounded");
    overlay.Box({bar.x, bar.y + bar.height * 0.35f, bar.width * share, bar.height * 0.3f}, kLit, "rounded");
    // The knob is a square as tall as the bar, centred on the current place, so it sticks out by
    // half its width at either end.
    overlay.Box({bar.x + bar.width * share - bar.height * 0.5f, bar.y, bar.height, bar.height}, kText, "rounded");
    overlay.Label({bar.x, bar.y + bar.height + 2 * u, bar.width, 24 * u},
                  "Space pause   1 2 3 speed   Left Right seek   V view (drag to orbit)   X close", 16 * u, kMuted,
                  Platform::TextAlignment::MiddleCenter);
}

// Gives back exactly what Open switched off. The lists hold plain pointers, so this may only run
// while those objects still exist; OnDestroy empties the lists instead of calling it.
void ReplayView::Restore() {
    if (_restored) return;
    _restored = true;
    for (Platform::MeshRenderer* part : _hidden) part->SetEnabled(true);
    for (Platform::SceneObject* g : _hiddenObjects) g->SetActive(true);
    for (Platform::Component* c : _stopped) c->SetEnabled(true);
    _hidden.clear();
    _hiddenObjects.clear();
    _stopped.clear();
}

void ReplayView::Close() {
    if (_restored) return;
    Restore();
    // Bringing the window back also lets ReplayOffer see it appear and offer the replay again.
    if (_window) _window->SetActive(true);
    // The car is a root of its own, not a child of the view, so it has to be destroyed separately.
    if (_car) Platform::Engine::Destroy(&_car->gameObject());
    _car = nullptr;
    Platform::Engine::Destroy(&gameObject());
    if (_toGarage) {
        SceneEvents::SendLoadGarage();
    }
}

void ReplayView::OnDestroy() {
    // The scene going takes the car and its camera with it: nothing to give back then.
    _hidden.clear();
    _hiddenObjects.clear();
    _stopped.clear();
}

}  // namespace TorvikGame::Game
