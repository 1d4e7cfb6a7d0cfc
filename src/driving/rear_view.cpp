/*
 * Shows a picture from the car's tail while it reverses and draws steering-bent guide lines over
 * it. OnStart switches the camera off and starts FindCar, which looks up the car and the input
 * system a frame later and has Measure take the car's dimensions. From then on OnUpdate decides
 * whether the picture shows, places the camera and sets its viewport. OnOverlay relies on the
 * _showing left by OnUpdate and projects GuidePoint's road points through the same camera. Both
 * take their rectangle from Frame, which keeps the lines on the picture.
 */
#include "driving/rear_view.h"

#include <algorithm>
#include <cmath>

#include "driving/input_system.h"
#include "driving/window_watch.h"
#include "platform/engine/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/components/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/overlay.h"
#include "platform/vehicle/vehicle_controller.h"

namespace {

constexpr Platform::Color Red{0.95f, 0.25f, 0.2f, 1.0f};
constexpr Platform::Color Amber{1.0f, 0.78f, 0.1f, 1.0f};
constexpr Platform::Color Green{0.3f, 0.85f, 0.42f, 1.0f};
constexpr Platform::Color Edge{1.0f, 1.0f, 1.0f, 0.85f};
constexpr Platform::Color Tag{0.063f, 0.078f, 0.102f, 0.75f};
constexpr float Stops[] = {0.5f, 1.5f};  // red to the first, amber to the second, green beyond

// The comparisons are strict, so exactly 0.5 m is already amber; callers sample slightly short of
// a stop to get the colour that leads up to it.
const Platform::Color& ColourAt(float back) { return back < Stops[0] ? Red : back < Stops[1] ? Amber : Green; }

// Cuts the segment a-b to the rect (Liang-Barsky); false when nothing of it is inside.
bool ClipTo(const Platform::UiRect& r, Platform::Vec2& a, Platform::Vec2& b) {
    // t runs from 0 at a to 1 at b. With a rect spanning x 0 to 100 and a segment from x -50 to
    // 50, the left edge gives t = -50 / -100 = 0.5, so a moves to x 0 and b stays.
    const Platform::Vec2 d = b - a;
    float t0 = 0, t1 = 1;
    const float p[4] = {-d.x, d.x, -d.y, d.y};
    const float q[4] = {a.x - r.x, r.x + r.width - a.x, a.y - r.y, r.y + r.height - a.y};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge: dividing would fail, and a negative q means it
        // lies wholly outside.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const float t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    // Both ends are measured from the old a, which the next line overwrites.
    const Platform::Vec2 start = a;
    a = start + d * t0;
    b = start + d * t1;
    return true;
}

}  // namespace

Platform::Vec3 RearView::GuidePoint(float back, float side, float steerDegrees, float halfWidth, float bumperZ,
                                    float rearAxleZ, float wheelbase) {
    // The rear axle's middle rolls on a circle of curvature tan(steer) / wheelbase; the
    // bumper's corner rides along with the car's heading.
    const float k = std::tan(glm::radians(steerDegrees)) / std::max(wheelbase, 0.5f);
    // Arc length is negative when backing. One metre back at 30 degrees right, with the default
    // measures, puts the bumper's middle at about x 0.31, z -3.17; with straight wheels it is x 0,
    // z -3.2.
    const float s = -back;
    float x = 0, z = s, heading = 0;
    // Near-straight steering would divide by almost zero, so the straight-line values above stand.
    if (std::fabs(k) > 1e-5f) {
        x = (1 - std::cos(k * s)) / k;
        z = std::sin(k * s) / k;
        heading = k * s;
    }
    const float a = side * halfWidth, b = bumperZ - rearAxleZ;
    const float c = std::cos(heading), sn = std::sin(heading);
    return {x + a * c + b * sn, 0.0f, rearAxleZ + z - a * sn + b * c};
}

void RearView::OnStart() {
    _camera = GetComponent<Platform::Camera>();
    if (_camera) _camera->SetEnabled(false);
    StartSequence(FindCar());
}

void RearView::OnDisable() {
    _showing = false;
    if (_camera) _camera->SetEnabled(false);
}

// The lookup runs once. Until it finishes, or if there is no car, _car is empty and the picture
// stays off.
Platform::Sequence RearView::FindCar() {
    co_await Platform::WaitEndOfFrame();  // the car is spawned before the first frame
    Platform::Scene* scene = gameObject().GetScene();
    _car = Platform::WeakRef<Platform::VehicleController>(scene ? scene->FindObjectOfType<Platform::VehicleController>()
                                                                : nullptr);
    _driver = Platform::WeakRef<InputSystem>(scene ? scene->FindObjectOfType<InputSystem>() : nullptr);
    Measure();
}

// The car's width, tail and axles from its colliders and wheels.
void RearView::Measure() {
    Platform::VehicleController* car = _car.get();
    if (!car) return;
    // Starting from zero lets the checks below tell "nothing found" from a real size, in which
    // case the default stays.
    float half = 0, tail = 0, belt = 0;
    for (const Platform::BoxCollider* b : car->gameObject().GetComponents<Platform::BoxCollider>()) {
        if (b->isTrigger) continue;
        half = std::max(half, b->size.x * 0.5f);
        tail = std::min(tail, b->center.z - b->size.z * 0.5f);
        // Only boxes whose underside is below 0.6 set the eye height: one from 0.3 to 1.1 gives
        // 1.1, while one from 1.05 to 1.55 is passed over.
        if (b->center.y - b->size.y * 0.5f < 0.6f) belt = std::max(belt, b->center.y + b->size.y * 0.5f);
    }
    if (half > 0) _halfWidth = half;
    if (tail < 0) _bumperZ = tail;
    if (belt > 0) _eyeY = belt;
    std::vector<Platform::WheelCollider*> wheels;
    car->gameObject().GetComponentsInChildren<Platform::WheelCollider>(wheels);
    if (wheels.size() >= 2) {
        float front = -1e9f, rear = 1e9f;
        for (const Platform::WheelCollider* w : wheels) {
            // Taken into the car's frame, so the axle positions don't depend on where the car
            // stands or faces.
            const float z = car->transform().InverseTransformPoint(w->transform().Position()).z;
            front = std::max(front, z);
            rear = std::min(rear, z);
        }
        // Wheels all on one axle line give no wheelbase, so the defaults are kept.
        if (front > rear) {
            _rearAxleZ = rear;
            _wheelbase = front - rear;
        }
    }
}

// At 1920 x 1080 the scale is 1.5, so the default picture starts at 1260, 150 and measures 480 x
// 270.
Platform::UiRect RearView::Frame(int screenWidth, int screenHeight) const {
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    const float k = Platform::Canvas::ScaleFor(Platform::Vec2(w, h), Platform::Vec2(1280, 720), 0);
    return {w - (right + width) * k, top * k, width * k, height * k};
}

// On the tail at the belt line, looking back and down.
void RearView::Place(const Platform::Transform& car) {
    Platform::Transform& t = transform();
    // The extra 0.02 puts the camera just behind the tail, not in it.
    t.SetPosition(car.TransformPoint(Platform::Vec3(0, _eyeY, _bumperZ - 0.02f)));
    const Platform::Vec3 back = -car.Forward();
    const Platform::Vec3 look = glm::normalize(back * std::cos(glm::radians(pitch)) -
                                               car.Up() * std::sin(glm::radians(pitch)));
    t.LookAt(t.Position() + look, car.Up());
}

void RearView::OnUpdate() {
    Platform::VehicleController* car = _car.get();
    const InputSystem* driver = _driver.get();
    // Any one sign is enough: the driver's reverse switch, a reverse gear, or rolling back faster
    // than 1 km/h.
    const bool reversing = car && car->IsActiveAndEnabled() &&
                           ((driver && driver->reversing) || car->Gear() < 0 || car->SpeedKmh() < -1.0f);
    _showing = reversing && !(hideWith && hideWith->activeInHierarchy()) && !WindowWatch::AnyOpen();
    if (!_camera) return;
    if (_camera->enabled() != _showing) _camera->SetEnabled(_showing);
    if (!_showing) return;
    Place(car->transform());
    const Platform::Vec2 screen = Platform::Camera::ScreenSize();
    const Platform::UiRect f = Frame(static_cast<int>(screen.x), static_cast<int>(screen.y));
    // The viewport counts from the bottom left, in shares of the screen.
    _camera->rect = Platform::Vec4(f.x / screen.x, 1.0f - (f.y + f.height) / screen.y, f.width / screen.x,
                                   f.height / screen.y);
}

void RearView::OnOverlay(Platform::Overlay& overlay) {
    Platform::VehicleController* car = _car.get();
    if (!_showing || !_camera || !car) return;
    const Platform::UiRect f = Frame(overlay.ScreenWidth(), overlay.ScreenHeight());
    // Recovers the canvas scale from the frame, so line widths and the tag grow with the picture.
    const float k = f.width / std::max(width, 1.0f);
    const Platform::Transform& t = car->transform();
    const float steer = car->steeringInput() * car->maxSteerAngle;
    const float near = _camera->nearClipPlane;
    // A point of the way back on screen; false when it is behind the camera.
    const auto onScreen = [&](float back, float side, Platform::Vec2& p) {
        const Platform::Vec3 local = GuidePoint(back, side, steer, _halfWidth, _bumperZ, _rearAxleZ, _wheelbase);
        const Platform::Vec3 v = _camera->WorldToViewportPoint(t.TransformPoint(local + Platform::Vec3(0, 0.02f, 0)));
        // Points at or before the near plane have no usable projection.
        if (v.z <= near) return false;
        // Viewport y counts up from the bottom and the overlay's counts down, hence 1 - v.y.
        p = {f.x + v.x * f.width, f.y + (1 - v.y) * f.height};
        return true;
    };
    const auto stroke = [&](Platform::Vec2 a, Platform::Vec2 b, float w, const Platform::Color& c) {
        if (ClipTo(f, a, b)) overlay.Line(a, b, w, c);
    };
    constexpr int Steps = 24;
    for (float side : {-1.0f, 1.0f}) {
        Platform::Vec2 last;
        bool have = false;
        for (int i = 0; i <= Steps; ++i) {
            const float back = guideLength * static_cast<float>(i) / Steps;
            Platform::Vec2 p;
            const bool ok = onScreen(back, side, p);
            // Coloured by its midpoint: with 3 m in 24 steps, the piece from 0.375 to 0.5 m
            // samples 0.4375 and is red.
            if (ok && have) stroke(last, p, 3.5f * k, ColourAt(back - guideLength * 0.5f / Steps));
            // Kept even when the point failed; have then breaks the line until two points in a row
            // are visible.
            last = p;
            have = ok;
        }
    }
    // Sampling 0.01 m short gives the bar at 0.5 m red and the one at 1.5 m amber.
    for (float back : {Stops[0], Stops[1], guideLength}) {
        Platform::Vec2 a, b;
        if (onScreen(back, -1, a) && onScreen(back, 1, b)) stroke(a, b, 3.0f * k, ColourAt(back - 0.01f));
    }
    // Its frame and name.
    const float e = 2.0f * k;
    overlay.Line({f.x, f.y}, {f.x + f.width, f.y}, e, Edge);
    overlay.Line({f.x, f.y + f.height}, {f.x + f.width, f.y + f.height}, e, Edge);
    overlay.Line({f.x, f.y}, {f.x, f.y + f.height}, e, Edge);
    overlay.Line({f.x + f.width, f.y}, {f.x + f.width, f.y + f.height}, e, Edge);
    overlay.Box({f.x + 6 * k, f.y + 6 * k, 64 * k, 22 * k}, Tag, "rounded");
    overlay.Label({f.x + 6 * k, f.y + 6 * k, 64 * k, 22 * k}, "REAR", 15 * k, Edge, Platform::TextAlignment::MiddleCenter);
}
