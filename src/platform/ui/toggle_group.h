#pragma once
// Toggles that share a group are exclusive: turning one on turns the others off.
#include "platform/engine/component.h"

namespace Platform {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;  // false: a click cannot turn the last one off

    // Turns every other toggle of the group off (their events fire).
    void NotifyToggleOn(Toggle& on);
    bool AnyTogglesOn() const;
};

}  // namespace Platform
