#pragma once
// The statistics window: the saved career totals, the money and the level
// experience on a bar and as a number.
#include "platform/engine/component.h"

namespace Platform {
class Slider;
class Text;
}  // namespace Platform

class Statistics : public Platform::Component {
public:
    Platform::WeakRef<Platform::Text> TotalPassed;
    Platform::WeakRef<Platform::Text> TotalFailed;
    Platform::WeakRef<Platform::Text> PassedLevels;
    Platform::WeakRef<Platform::Text> TotalCollisions;
    Platform::WeakRef<Platform::Text> TotalScores;
    Platform::WeakRef<Platform::Text> levelXpTXT;
    Platform::WeakRef<Platform::Slider> levelXP;

    void OnStart() override { LoadState(); }
    // Fills the window from the saved values; wired to refresh it when it opens.
    void LoadState();
};
