/*
 * Finds the first enabled settings component in the active scene, or null when there is no scene
 * or none is enabled.
 */
#include "platform/render/components/render_settings.h"

#include "platform/engine/engine.h"

namespace Platform {

RenderSettings* RenderSettings::Current() {
    Scene* s = Engine::ActiveScene();
    if (!s) return nullptr;
    for (auto* r : s->FindObjectsOfType<RenderSettings>())
        if (r->enabled()) return r;
    return nullptr;
}

}  // namespace Platform
