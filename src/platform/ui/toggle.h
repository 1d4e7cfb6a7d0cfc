#pragma once
// An on/off switch. A click flips it; a change fires onValueChanged once.
#include "platform/data/event.h"
#include "platform/ui/selectable.h"
#include "platform/ui/toggle_group.h"

namespace Platform {

void RegisterUiComponents();

class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;
    WeakRef<Graphic> graphic;  // the check mark, shown while on

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* Group() const { return _group.get(); }
    void SetGroup(ToggleGroup* group);

    void UpdateVisuals() override;
    void OnEnable() override;

protected:
    void Press() override;

private:
    friend void RegisterUiComponents();
    bool _isOn = true;
    WeakRef<ToggleGroup> _group;
};

}  // namespace Platform
