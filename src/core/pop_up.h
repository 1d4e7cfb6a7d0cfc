#pragma once
// Base of every window: shown by activating its own scene object, hidden by
// deactivating it. The event channels call these two operations.
#include "platform/engine/component.h"

namespace TorvikGame {

class PopUp : public Platform::Component {
public:
    void EnablePopUp() { gameObject().SetActive(true); }
    void DisablePopUp() { gameObject().SetActive(false); }
};

}  // namespace TorvikGame
