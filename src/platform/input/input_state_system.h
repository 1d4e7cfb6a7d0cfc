#pragma once
// Advances the input state once per frame, at the frame's input step. Add it
// to the engine before any system that reads input (the UI's event system).
#include "platform/engine/engine.h"

namespace Platform {

class InputStateSystem : public EngineSystem {
public:
    void OnInput() override;
    void OnPhysicsStep(float step) override;
};

}  // namespace Platform
