#pragma once
// Lets an animation clip grow and shrink an interface element: the "scale"
// property multiplies the size the element had when it started.
#include <string_view>

#include "platform/anim/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

class UiPulse : public Platform::Component, public Platform::IAnimatable {
public:
    void OnStart() override;
    bool SetAnimatedFloat(std::string_view property, float value) override;

private:
    Platform::Vec2 _size{0, 0};
    bool _started = false;
};
