#pragma once
// Turn-signal lights: while active, the lights on the side of the target flash.
// The lights are child objects named leftName / rightName (any depth).
#include <string>

#include "platform/engine/component.h"

namespace Platform {

class SceneObject;
class Transform;

class IndicatorLights : public Component {
public:
    Transform* target = nullptr;
    bool active = false;
    float period = 0.8f;  // seconds per on-off cycle
    std::string leftName = "IndicatorLeft";
    std::string rightName = "IndicatorRight";

    void SetTarget(Transform* t) { target = t; }
    void SetActive(bool on) { active = on; }
    // -1 left, +1 right, 0 none (not active, no target or straight ahead/behind).
    int Side() const;
    bool LeftOn() const { return _leftOn; }
    bool RightOn() const { return _rightOn; }

    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    SceneObject* _left = nullptr;
    SceneObject* _right = nullptr;
    float _t = 0;
    bool _leftOn = false, _rightOn = false;
};

}  // namespace Platform
