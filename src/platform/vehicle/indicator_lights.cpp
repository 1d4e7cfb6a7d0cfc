/*
 * Finds the two light objects once at start, then picks a side from the target's position each
 * update and flashes that light.
 */
#include "platform/vehicle/indicator_lights.h"

#include <cmath>

#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"

namespace Platform {
namespace {
// Depth first, so the first match in that order wins; the root itself is not tested.
SceneObject* FindByName(SceneObject& root, const std::string& name) {
    for (auto& c : root.Children()) {
        if (c->name == name) return c.get();
        if (auto* f = FindByName(*c, name)) return f;
    }
    return nullptr;
}
void Show(SceneObject* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}
}  // namespace

void IndicatorLights::OnStart() {
    _left = FindByName(gameObject(), leftName);
    _right = FindByName(gameObject(), rightName);
    Show(_left, false);
    Show(_right, false);
}

int IndicatorLights::Side() const {
    if (!active || !target) return 0;
    // In the vehicle's own space x is sideways and z is ahead. For a target 20 ahead the limit is
    // 0.1 * 20 + 0.5 = 2.5, so x = 2 gives no signal and x = 3 gives right.
    const Vec3 local = transform().InverseTransformPoint(target->Position());
    // A target within a few degrees of straight ahead (or behind) needs no signal.
    if (std::fabs(local.x) < 0.1f * std::fabs(local.z) + 0.5f) return 0;
    return local.x > 0 ? 1 : -1;
}

void IndicatorLights::OnUpdate() {
    const int side = Side();
    if (side == 0) {
        _t = 0;
        _leftOn = _rightOn = false;
    } else {
        _t += Time::deltaTime();
        // Lit for the first half of each cycle: with a period of 0.8, on below 0.4 seconds, then
        // off.
        const bool lit = std::fmod(_t, period) < period * 0.5f;
        _leftOn = side < 0 && lit;
        _rightOn = side > 0 && lit;
    }
    Show(_left, _leftOn);
    Show(_right, _rightOn);
}

void IndicatorLights::OnDisable() {
    _leftOn = _rightOn = false;
    Show(_left, false);
    Show(_right, false);
}

}  // namespace Platform
