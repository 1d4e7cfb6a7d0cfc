#pragma once
// Designer-wired pointer events of any UI object: press, release, enter,
// exit and click (hold-to-drive buttons use down and up).
//
// Press and release follow the pointers that hold the object: down when the
// first one presses it, up when the last one lets go. A pointer that slides
// off the object lets go of it (releaseOnExit), so a pedal under a sliding
// thumb does not stay down; a pointer that merely passes over it (another
// finger turning the wheel) presses nothing and releases nothing.
#include <vector>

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
    bool releaseOnExit = true;

    bool Held() const { return !_holders.empty(); }

    void OnPointerEnter(const PointerEventData&) override { onPointerEnter.Invoke(); }
    void OnPointerExit(const PointerEventData& e) override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
    void OnDisable() override;

private:
    bool LetGo(int pointerId);  // true when that pointer held it
    std::vector<int> _holders;  // pointer ids holding the object, in press order
    std::vector<int> _slidOff;  // pointers that let go by sliding off: their release is no click
};

}  // namespace Platform
