#pragma once
// A push button: a click while interactable invokes onClick.
#include "platform/data/event.h"
#include "platform/ui/selectable.h"

namespace Platform {

class Button : public Selectable {
public:
    Event<> onClick;

protected:
    void Press() override { onClick.Invoke(); }
};

}  // namespace Platform
