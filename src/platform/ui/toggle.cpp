/*
 * Flips a switch on accepted clicks and keeps toggles of one group exclusive. Turning one on makes
 * the group call SetIsOn(false) on the others; only turning on notifies the group, so this does
 * not recurse.
 */
#include "platform/ui/toggle.h"

#include "platform/engine/scene.h"

namespace Platform {

void Toggle::SetIsOnWithoutNotify(bool on) { _isOn = on; }

void Toggle::SetIsOn(bool on) {
    if (on == _isOn) return;
    // Stored before anyone is told, so listeners and the group see the new state. The others'
    // events fire before this toggle's own.
    _isOn = on;
    if (on)
        if (ToggleGroup* g = Group()) g->NotifyToggleOn(*this);
    onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
    _group = WeakRef<ToggleGroup>(group);
    if (_isOn && group) group->NotifyToggleOn(*this);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // A group keeps one toggle on: the first one on that wakes up wins.
    if (_isOn)
        if (ToggleGroup* g = Group()) g->NotifyToggleOn(*this);
}

void Toggle::Press() {
    if (_isOn) {
        ToggleGroup* g = Group();
        // While switching off is not allowed, clicking the lit toggle changes nothing and fires no
        // event.
        if (g && !g->allowSwitchOff) return;
    }
    SetIsOn(!_isOn);
}

void Toggle::UpdateVisuals() {
    Selectable::UpdateVisuals();
    if (Graphic* mark = graphic.get()) mark->tint.a = _isOn ? 1.0f : 0.0f;
}

void ToggleGroup::NotifyToggleOn(Toggle& on) {
    Scene* scene = gameObject().GetScene();
    if (!scene) return;
    for (Toggle* t : scene->FindObjectsOfType<Toggle>(true))
        if (t != &on && t->Group() == this && t->IsOn()) t->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    Scene* scene = gameObject().GetScene();
    if (!scene) return false;
    for (Toggle* t : scene->FindObjectsOfType<Toggle>())
        if (t->Group() == this && t->IsOn()) return true;
    return false;
}

}  // namespace Platform
