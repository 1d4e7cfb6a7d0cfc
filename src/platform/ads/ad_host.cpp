#include "platform/ads/ad_host.h"

#include "platform/ads/ad_mediation.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"

namespace Platform::Ads {

AdHost& AdHost::Instance() {
    static AdHost host;
    return host;
}

// A full-screen advert holds game time and takes the game's input.
void AdHost::Update() {
    const bool covered = AdMediation::Instance().FullScreenAdShowing();
    Time::SetHeldByHost(covered);
    Input::SetBlocked(covered);
}

void AdHost::OnFrameStart() { Update(); }
void AdHost::OnFrameEnd() { Update(); }

}  // namespace Platform::Ads
