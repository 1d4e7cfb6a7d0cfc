#pragma once
// A full-screen colour drawn over everything else, with an opacity that
// animations drive ("alpha"): the curtain of scene switches.
#include <string_view>

#include "platform/anim/animator.h"
#include "platform/engine/math.h"

namespace Platform {

class ScreenFade : public Component, public IAnimatable {
public:
    Color color{0.02f, 0.02f, 0.03f, 1};
    float alpha = 0;
    std::string caption;  // drawn centred while the curtain is up (e.g. the game's name)

    bool SetAnimatedFloat(std::string_view property, float value) override;
    // The fades of the running scene, for the renderer.
    static float CurrentOpacity();
};

}  // namespace Platform
