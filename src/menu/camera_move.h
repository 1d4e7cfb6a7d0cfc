#pragma once
// An orbit camera with pinch zoom: one finger turns it around its target, two
// fingers turn it and pinch the distance, the scroll wheel zooms. It moves only
// while dragging is allowed (DragCamera switches that).
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/input/touch.h"

namespace Platform {
class Transform;
}

class CameraMove : public Platform::Component {
public:
    Platform::Transform* target = nullptr;
    float distance = 1.5f;
    int cameraSpeed = 5;
    float xSpeed = 175;
    float ySpeed = 75;
    float pinchSpeed = 0;
    int yMinLimit = 10;
    int yMaxLimit = 80;
    int xLimMin = -90;
    int xLimMax = 140;
    float minDistance = 0.5f;
    float maxDistance = 1.5f;
    bool canDrag = false;
    bool isGarage = false;
    float newXValue = -15;
    float yOffset = 0;

    static float ClampAngle(float angle, float min, float max);

    void OnStart() override;
    void OnUpdate() override;

    float X() const { return x; }
    float Y() const { return y; }

private:
    Platform::Sequence StartUp();
    float lastDist = 0;
    float curDist = 0;
    float x = 0;
    float y = 0;
    Platform::Touch touch;
};
