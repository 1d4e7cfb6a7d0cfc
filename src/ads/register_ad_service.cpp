#include "ads/register_ad_service.h"

#include "ads/ad_initializator.h"
#include "platform/data/registry.h"

namespace TorvikGame::Ads {

void RegisterAdService() {
    Platform::Register<AdInitializator>("TorvikGame.Ads.AdInitializator")
        .Field("_showBanner", &AdInitializator::_showBanner)
        .Field("_showInterstitial", &AdInitializator::_showInterstitial)
        .Operation("ShowBanner", &AdInitializator::ShowBanner)
        .Operation("HideBanner", &AdInitializator::HideBanner)
        .Operation("OnInterstitialReady", &AdInitializator::OnInterstitialReady)
        .Operation("onInterstitialLoaded", &AdInitializator::onInterstitialLoaded)
        .Operation("onInterstitialExpired", &AdInitializator::onInterstitialExpired)
        .Operation("onRewardedVideoLoaded", &AdInitializator::onRewardedVideoLoaded)
        .Operation("onRewardedVideoFailedToLoad", &AdInitializator::onRewardedVideoFailedToLoad)
        .Operation("onRewardedVideoShowFailed", &AdInitializator::onRewardedVideoShowFailed)
        .Operation("onRewardedVideoShown", &AdInitializator::onRewardedVideoShown)
        .Operation("onRewardedVideoClicked", &AdInitializator::onRewardedVideoClicked)
        .Operation("onRewardedVideoClosed", &AdInitializator::onRewardedVideoClosed)
        .Operation("onRewardedVideoExpired", &AdInitializator::onRewardedVideoExpired)
        .Operation("onBannerShown", &AdInitializator::onBannerShown)
        .Operation("onBannerExpired", &AdInitializator::onBannerExpired);
}

}  // namespace TorvikGame::Ads
