#pragma once
// The failed-level window: marks in red why the level failed, too many touches
// or the clock, from the touch count written into its touch label.
#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace Platform {
class Text;
class UiImage;
}  // namespace Platform

class FailedLevelStatsPopUp : public Platform::Component {
public:
    Platform::Text* _timeText = nullptr;
    std::vector<Platform::Text*> _timeRelatedText;
    Platform::UiImage* _timeFrame = nullptr;
    Platform::Text* _touchText = nullptr;
    std::vector<Platform::Text*> _touchRelatedText;
    Platform::UiImage* _touchFrame = nullptr;
    int _collisions = 0;
    // The headline: the reason in words.
    Platform::Text* _reasonText = nullptr;

    void OnStart() override;
};
