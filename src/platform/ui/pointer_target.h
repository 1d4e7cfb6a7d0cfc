#pragma once
// A component that takes pointer events. The event system hands an event to
// the nearest object, from the graphic under the pointer up through its
// parents, that has an enabled pointer target.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Platform {

struct PointerEventData {
    int pointerId = -1;    // finger id; -1 the mouse
    Vec2 position{0, 0};   // pixels, origin bottom-left
    Vec2 pressPosition{0, 0};
};

class PointerTarget : public Component {
public:
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnPointerDrag(const PointerEventData&) {}  // every frame while pressed
};

}  // namespace Platform
