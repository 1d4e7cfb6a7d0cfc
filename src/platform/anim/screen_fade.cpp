/*
 * Limits the animated opacity to the range 0 to 1 and reports the strongest fade of the active
 * scene as one number.
 */
#include "platform/anim/screen_fade.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace Platform {

bool ScreenFade::SetAnimatedFloat(std::string_view property, float value) {
    if (property != "alpha") return false;
    alpha = std::clamp(value, 0.0f, 1.0f);
    return true;
}

float ScreenFade::CurrentOpacity() {
    Scene* s = Engine::ActiveScene();
    if (!s) return 0;
    float a = 0;
    // Overlapping fades take the maximum, not the sum: 0.5 and 0.8 with an opaque colour give 0.8.
    for (auto* f : s->FindObjectsOfType<ScreenFade>()) a = std::max(a, f->alpha * f->color.a);
    return a;
}

}  // namespace Platform
