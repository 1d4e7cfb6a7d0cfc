#pragma once
// The frame-rate display: the frame time and frame rate in the bottom-left
// corner on a dark plate, drawn in the overlay pass. The settings add it to the
// scene's settings loader (there in every camera) while the setting is on.
//
// What it shows is the real time between frames, however long: a frame that
// takes 377 ms reads "377.0 ms (3 fps)". When the game cannot keep up (the
// frame loop takes at most a tenth of a second of game time per frame, so a
// slower frame plays in slow motion) the text turns amber and a second line
// says how fast the game runs against real time.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

class FPS : public Platform::Component {
public:
    float deltaTime = 0;                       // smoothed scaled frame time, seconds
    Platform::Color color{1, 1, 1, 1};

    // Smoothed real time between frames and smoothed game time (unscaled) that
    // the frames advanced; their ratio is how fast the game runs.
    float realDeltaTime = 0;
    float gameDeltaTime = 0;

    void OnUpdate() override;
    void OnOverlay(Platform::Overlay& overlay) override;

    // Game time played per real second, 1 when the game keeps up.
    float Speed() const;
    // The game runs visibly slower than real time (below 95 %).
    bool SlowerThanRealTime() const { return Speed() < 0.95f; }

    // "{0:0.0} ms ({1:0.} fps)" for a smoothed frame time.
    static std::string Format(float deltaTime);
    // "game at 27% of real time" for the second line.
    static std::string FormatSpeed(float speed);

    static constexpr Platform::Color Amber{1.0f, 0.72f, 0.1f, 1.0f};

private:
    double lastClock_ = -1;
};
