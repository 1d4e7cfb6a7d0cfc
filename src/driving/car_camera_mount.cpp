#include "driving/car_camera_mount.h"

#include <algorithm>
#include <cmath>

#include "driving/smooth_follow.h"
#include "platform/engine/scene.h"
#include "platform/render/components/camera.h"
#include "platform/engine/time.h"
#include "platform/vehicle/vehicle_controller.h"

namespace {
float Heading(const Platform::Transform& t) {
    const Platform::Vec3 f = t.Forward();
    return glm::degrees(std::atan2(f.x, f.z));
}
Platform::Quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), Platform::Vec3(0, 1, 0)); }

// The screen left free by the driving controls, in units of half the screen's height from its
// centre (up is +): the speedometer and pedals take the bottom third, the banner the top ninth.
constexpr float SafeBottom = -0.38f, SafeTop = 0.7f, SafeSide = 0.9f;
constexpr float Margin = 1.5f;   // metres kept round what is framed
constexpr float MaxRise = 4.6f;  // the camera climbs to at most this many times its set height
constexpr float TrailerWithin = 12.0f;  // metres from the car

const Platform::SceneObject* ActiveTagged(const Platform::Scene& scene, const char* tag) {
    for (const Platform::SceneObject* o : scene.FindWithTag(tag))
        if (o->activeInHierarchy()) return o;
    return nullptr;
}
}  // namespace

// The middle of what is framed, and the height that holds it all in the free part of the screen.
Platform::Vec3 CarCameraMount::FrameTarget(const Platform::Transform& car, float& height) const {
    const float minHeight = offset.y;
    const Platform::Quat frame = Yaw(_yaw);
    const Platform::Quat toFrame = glm::inverse(frame);
    Platform::Vec3 lo(1e9f), hi(-1e9f);
    const auto take = [&](const Platform::Vec3& world, float reach) {
        const Platform::Vec3 p = toFrame * (world - car.Position());
        lo = glm::min(lo, p - Platform::Vec3(reach));
        hi = glm::max(hi, p + Platform::Vec3(reach));
    };
    take(car.Position(), 2.6f);
    if (const Platform::Scene* scene = gameObject().GetScene()) {
        // A trailer hitched or standing just behind; one across the town is not framed.
        if (const Platform::SceneObject* trailer = ActiveTagged(*scene, "Trailer"))
            if (glm::length(trailer->GetTransform().Position() - car.Position()) < TrailerWithin)
                take(trailer->GetTransform().Position(), 2.0f);
        if (const Platform::SceneObject* bay = ActiveTagged(*scene, "Manager"))
            if (frameBayWithin > 0 && glm::length(bay->GetTransform().Position() - car.Position()) < frameBayWithin) {
                // The bay's ends (its front and back stops), else a car's length round its middle.
                const Platform::SceneObject* root = bay->Parent();
                const Platform::SceneObject* front = root ? root->FindChild("Front") : nullptr;
                const Platform::SceneObject* back = root ? root->FindChild("Back") : nullptr;
                if (front && back) {
                    take(front->GetTransform().Position(), 1.3f);
                    take(back->GetTransform().Position(), 1.3f);
                } else {
                    take(bay->GetTransform().Position(), 3.4f);
                }
            }
    }
    lo -= Platform::Vec3(Margin);
    hi += Platform::Vec3(Margin);
    const Platform::Camera* cam = gameObject().GetComponent<Platform::Camera>();
    const float tanHalf = std::tan(glm::radians((cam ? cam->fieldOfView : 60.0f) * 0.5f));
    const float aspect = cam ? cam->Aspect() : 16.0f / 9.0f;
    // The camera looks down at the pitch onto a point on the ground: a screen row y (as above) sees
    // the ground this far beyond that point, per metre of the camera's height.
    const float tilt = glm::radians(std::clamp(pitch, 30.0f, 90.0f));
    const auto ahead = [&](float y) {
        return 1.0f / std::tan(std::max(0.05f, tilt - std::atan(y * tanHalf))) - 1.0f / std::tan(tilt);
    };
    const float bottom = ahead(SafeBottom), top = ahead(SafeTop);
    const float needDepth = (hi.z - lo.z) / (top - bottom);
    const float needWidth = (hi.x - lo.x) * 0.5f / SafeSide / aspect / tanHalf * std::sin(tilt);
    height = std::clamp(std::max(needDepth, needWidth), minHeight, minHeight * MaxRise);
    // The middle of what is framed goes to the middle of the free rows; when not all fits, the car
    // and what it tows stay in view and the bay runs off the top.
    const float middle = std::min((lo.z + hi.z) * 0.5f - (bottom + top) * 0.5f * height, lo.z - bottom * height);
    return car.Position() + frame * Platform::Vec3((lo.x + hi.x) * 0.5f, 0.0f, middle);
}

void CarCameraMount::OnStart() {
    if (!_car.get()) StartSequence(FindCar());
}

Platform::Sequence CarCameraMount::FindCar() {
    co_await Platform::WaitEndOfFrame();
    Platform::Scene* scene = gameObject().GetScene();
    _car = Platform::WeakRef<Platform::VehicleController>(scene ? scene->FindObjectOfType<Platform::VehicleController>() : nullptr);
    _placed = false;
    _height = 0;
}

void CarCameraMount::OnUpdate() { Place(Platform::Time::deltaTime()); }

void CarCameraMount::Place(float dt) {
    Platform::VehicleController* car = _car.get();
    if (!car) return;
    const Platform::Transform& t = car->transform();
    if (mode == CameraMountMode::Bumper) {
        transform().SetPosition(t.TransformPoint(offset));
        transform().SetRotation(t.Rotation());
        return;
    }
    const float wanted = Heading(t);
    if (!_placed) _yaw = wanted;
    _yaw += SmoothFollow::ShortestDelta(_yaw, wanted) * std::clamp(followDamping * dt, 0.0f, 1.0f);
    _placed = true;
    float height = offset.y;
    const Platform::Vec3 focus = FrameTarget(t, height);
    const float k = std::clamp(2.5f * dt, 0.0f, 1.0f);
    const Platform::Vec3 rel = focus - t.Position();  // smoothed beside the car, so it never lags behind it
    if (_height <= 0) {
        _height = height;
        _focus = rel;
    }
    _height += (height - _height) * k;
    _focus += (rel - _focus) * k;
    // The camera stands back from the point it looks at by its tilt from straight down.
    const float back = _height / std::tan(glm::radians(std::clamp(pitch, 30.0f, 90.0f)));
    transform().SetPosition(t.Position() + _focus + Yaw(_yaw) * Platform::Vec3(0.0f, _height, -back));
    transform().SetRotation(Yaw(_yaw) * glm::angleAxis(glm::radians(pitch), Platform::Vec3(1, 0, 0)));
}
