#include "ads/register_ads_events.h"

#include "ads/ads_events.h"
#include "platform/data/registry.h"

namespace TorvikGame::Ads {

void RegisterAdsEvents() {
    Platform::Register<AdsEvents>("TorvikGame.Ads.AdsEvents")
        .Operation("SendShowInterstitial", &AdsEvents::SendShowInterstitial);
}

}  // namespace TorvikGame::Ads
