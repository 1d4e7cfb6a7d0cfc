#pragma once
// A chain of checkpoints shown one at a time while the car's indicator lights
// point at the current one.
#include <vector>

#include "platform/engine/component.h"

namespace Platform {
class IndicatorLights;
}

class CheckpointManager : public Platform::Component {
public:
    int currentCheckpoint = 0;
    std::vector<Platform::SceneObject*> checkpoints;
    Platform::IndicatorLights* fLight = nullptr;

    void OnStart() override;
    void NextCheckpoint();

private:
    Platform::Sequence StartChain();
    void ShowOnly(int index);
    void PointAt(Platform::Transform* target);
};
