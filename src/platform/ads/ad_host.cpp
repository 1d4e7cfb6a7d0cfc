#include "platform/ads/ad_host.h"

#include "platform/ads/ad_mediation.h"
#include "platform/engine/time.h"

namespace Platform::Ads {

AdHost& AdHost::Instance() {
    static AdHost host;
    return host;
}

void AdHost::Update() { Time::SetHeldByHost(AdMediation::Instance().FullScreenAdShowing()); }

void AdHost::OnFrameStart() { Update(); }
void AdHost::OnFrameEnd() { Update(); }

}  // namespace Platform::Ads
