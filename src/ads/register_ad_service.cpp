/*
 * Describes AdInitializator to the registry, so that scene data can set its two flags and call its
 * operations by name.
 */
#include "ads/register_ad_service.h"

#include "ads/ad_initializator.h"
#include "platform/app/log.h"
#include "platform/data/registry.h"

namespace TorvikGame::Ads {

void RegisterAdService() {
    auto type = Platform::Register<AdInitializator>("TorvikGame.Ads.AdInitializator");
    type.Field("_showBanner", &AdInitializator::_showBanner)
        .Field("_showInterstitial", &AdInitializator::_showInterstitial)
        .Operation("ShowBanner", &AdInitializator::ShowBanner)
        .Operation("HideBanner", &AdInitializator::HideBanner)
        .Operation("OnInterstitialReady", &AdInitializator::OnInterstitialReady)
        .Operation("onRewardedVideoFailedToLoad", &AdInitializator::onRewardedVideoFailedToLoad);
    // These operations have no method behind them: each lambda copies its row's text pointer, not
    // a reference to the loop variable, and logs it.
    for (const auto& report : AdInitializator::kLoggedReports)
        type.Operation(report.operation, report.takesFlag ? Platform::ArgKind::Bool : Platform::ArgKind::None,
                       [line = report.line](AdInitializator&, const Platform::OpArg&) { Platform::Log::Info(line); });
}

}  // namespace TorvikGame::Ads
