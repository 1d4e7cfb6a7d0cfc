#pragma once
// The host's side of full-screen adverts: while one covers the game, scaled
// game time stands still (Time::HeldByHost). Real time, real-time timers and
// scene activation go on underneath.
#include "platform/engine/engine.h"

namespace Platform::Ads {

class AdHost : public EngineSystem {
public:
    // At the frame's start, so the frame's components see the current state;
    // at its end, so the next frame's time step is already held or released.
    void OnFrameStart() override;
    void OnFrameEnd() override;

    static AdHost& Instance();
    // Sets the hold from the ad network now.
    static void Update();
};

}  // namespace Platform::Ads
