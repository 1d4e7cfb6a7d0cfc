#pragma once
// A running clock label: minutes, seconds and hundredths since it started.
#include "platform/engine/component.h"

namespace Platform {
class Text;
}

class Timer : public Platform::Component {
public:
    Platform::Text* timerLabel = nullptr;
    float timecount = 0;
    float starttime = 0;
    float time = 0;
    int minutes = 0, seconds = 0, fraction = 0;

    void OnStart() override;
    void OnUpdate() override;
};
