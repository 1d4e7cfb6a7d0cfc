#pragma once
// A marker that bobs up and down and turns slowly about its vertical axis.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

class ArrowPointer : public Platform::Component {
public:
    float t = 0;
    float Amp = 0.25f;
    float Freq = 2;
    float Offset = 0;
    Platform::Vec3 StartPos{0, 0, 0};

    void OnStart() override;
    void OnUpdate() override;
};
