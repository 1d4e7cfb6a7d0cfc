/*
 * The scale applies to the stored size, not the current one, so 1.2 followed by 1 returns to the
 * stored size.
 */
#include "game/ui_pulse.h"

#include "platform/ui/rect_transform.h"

void UiPulse::OnStart() {
    if (auto* rt = GetComponent<Platform::RectTransform>()) _size = rt->sizeDelta;
    _started = true;
}

bool UiPulse::SetAnimatedFloat(std::string_view property, float value) {
    if (property != "scale") return false;
    auto* rt = GetComponent<Platform::RectTransform>();
    // The property still counts as handled when there is no rect to resize.
    if (!rt) return true;
    if (!_started) OnStart();
    rt->sizeDelta = _size * value;
    return true;
}
