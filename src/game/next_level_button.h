#pragma once
// The result window's next-level button: moves the saved level index on by one.
#include "platform/engine/component.h"

class NextLevelButton : public Platform::Component {
public:
    void IncreaseLevelIndex();
};
