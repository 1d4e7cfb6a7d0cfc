#pragma once
// A free-look camera rig: the camera on this object circles a look-at target,
// driven by two axes. X is the yaw around the target in degrees (wraps); Y is
// the height on the orbit, 0 (level with the target) to 1 (topPitch degrees
// above it). Each axis reads its host input axis by name every frame, unless
// the name is empty; then only its input value, set from outside, drives it.
// The input value is a speed: per second the axis moves input x maxSpeed.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Platform {

class Transform;

class FreeLookCam : public Component {
public:
    struct Axis {
        std::string inputAxisName;
        float inputValue = 0;
        float value = 0;
        float maxSpeed = 0;
    };

    Transform* lookAt = nullptr;
    Axis xAxis{"Mouse X", 0, 0, 300};
    Axis yAxis{"Mouse Y", 0, 0.5f, 2};
    float radius = 7;
    float topPitch = 60;  // degrees above the target at y = 1
    float heightOffset = 0.6f;

    void OnUpdate() override;
    void LateApply();  // places the camera from the two axis values now

    // Puts the camera here and turns it so; the axis values follow, so the next
    // frame continues from this pose.
    void ForceCameraPosition(const Vec3& position, const Quat& rotation);

    Vec3 Target() const;
};

}  // namespace Platform
