#pragma once
// Designer-wired pointer events of any UI object: press, release, enter,
// exit and click (hold-to-drive buttons use down and up).
#include "platform/data/event.h"
#include "platform/ui/pointer_target.h"

namespace Platform {

class PointerEvents : public PointerTarget {
public:
    Event<> onPointerDown;
    Event<> onPointerUp;
    Event<> onPointerEnter;
    Event<> onPointerExit;
    Event<> onClick;

    void OnPointerEnter(const PointerEventData&) override { onPointerEnter.Invoke(); }
    void OnPointerExit(const PointerEventData&) override { onPointerExit.Invoke(); }
    void OnPointerDown(const PointerEventData&) override { onPointerDown.Invoke(); }
    void OnPointerUp(const PointerEventData&) override { onPointerUp.Invoke(); }
    void OnPointerClick(const PointerEventData&) override { onClick.Invoke(); }
};

}  // namespace Platform
