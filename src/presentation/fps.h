#pragma once
// The frame-rate display: the smoothed frame time and frame rate in the
// top-left corner, drawn in the overlay pass. The settings add it to the main
// camera's object while the frame-rate setting is on.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

class FPS : public Platform::Component {
public:
    float deltaTime = 0;                       // smoothed scaled frame time, seconds
    Platform::Color color{1, 1, 1, 1};

    void OnUpdate() override;
    void OnOverlay(Platform::Overlay& overlay) override;

    // "{0:0.0} ms ({1:0.} fps)" for a smoothed frame time.
    static std::string Format(float deltaTime);
};
