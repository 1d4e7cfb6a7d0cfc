/*
 * Registers the operation that requests an interstitial, and hands the request channel to
 * ShowSubscriberCount under a readable name.
 */
#include "ads/register_ads_events.h"

#include "ads/ads_events.h"
#include "core/channel_counts.h"
#include "platform/data/registry.h"

namespace TorvikGame::Ads {

void RegisterAdsEvents() {
    Platform::Register<AdsEvents>("TorvikGame.Ads.AdsEvents")
        .Operation("SendShowInterstitial", &AdsEvents::SendShowInterstitial);
    ShowSubscriberCount("AdsEvents.OnShowInterstitial", AdsEvents::OnShowInterstitial);
}

}  // namespace TorvikGame::Ads
