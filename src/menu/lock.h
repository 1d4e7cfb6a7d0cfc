#pragma once
// A lock overlay over the garage car: shown (opaque, catching the pointer) while
// the selected car is not owned, hidden while it is. Its canvas group shows and
// hides the overlay and its buttons together.
#include "platform/data/event.h"
#include "platform/engine/component.h"

namespace Platform {
class CanvasGroup;
}

class Lock : public Platform::Component {
public:
    static constexpr float Visible = 1;
    static constexpr float Invisible = 0;

    Platform::Event<> _specialCarActivated;
    Platform::Event<> _specialCarDeactivated;
    Platform::CanvasGroup* _canvasGroup = nullptr;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void Activate();
    void Disable();
    void ActivateSpecialCar();
    void DisableSpecialCar();

private:
    void SetShown(bool shown);
};
