#pragma once
// A camera of menu scenes that steps aside in the garage, which has its own.
#include "platform/engine/component.h"

class MenuCamera : public Platform::Component {
public:
    void OnStart() override;
};
