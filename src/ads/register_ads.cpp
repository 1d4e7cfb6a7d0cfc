/*
 * Describes the ad breaks, their pop-up, the rewarded unlocks and the banner-hiding windows to the
 * registry. Fields and operations are bound to literal names, so a C++ member can be renamed
 * freely while its string stays as the data has it.
 */
#include "ads/register_ads.h"

#include "ads/ad_break.h"
#include "ads/ad_break_pop_up.h"
#include "ads/ad_initializator.h"
#include "ads/rewarded_constraint.h"
#include "ads/window_off_banner.h"
#include "platform/data/registry.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/weak_field.h"

namespace TorvikGame::Ads {

void RegisterAds() {
    using Platform::Register;
    Register<AdBreak>("TorvikGame.Ads.AdBreak")
        .Field("_ad", &AdBreak::_ad)
        .Field("_showAdvertisement", &AdBreak::_showAdvertisement)
        .Field("_secondsInterval", &AdBreak::_secondsInterval)
        .Field("_adWarnInterval", &AdBreak::_adWarnInterval)
        .Field("_adCountdownText", &AdBreak::_adCountdownText)
        .Field("_adCountdownTemplate", &AdBreak::_adCountdownTemplate)
        .Field("_countdownPopup", &AdBreak::_countdownPopup);

    Register<Game::AdBreakPopUp>("TorvikGame.Game.AdBreakPopUp")
        .Field("_countdown", &Game::AdBreakPopUp::_countdown)
        .Field("_circle", &Game::AdBreakPopUp::_circle)
        .Operation("ShowAdBrake", &Game::AdBreakPopUp::ShowAdBrake)
        .Operation("Enable", &Game::AdBreakPopUp::Enable)
        .Operation("Disable", &Game::AdBreakPopUp::Disable);

    // _hash must stay a field: the stored value replaces the key made at construction, which is
    // how HashCameFromData tells them apart. _adWatched is left out because OnStart reads it from
    // the preferences.
    Register<RewardedConstraint>("TorvikGame.Ads.RewardedConstraint")
        .Field("_adInitializator", &RewardedConstraint::_adInitializator)
        .Field("_adWatchFinished", &RewardedConstraint::_adWatchFinished)
        .Field("_hash", &RewardedConstraint::_hash)
        .Operation("WatchAd", &RewardedConstraint::WatchAd)
        .Operation("WatchFinished", &RewardedConstraint::WatchFinished);

    // It has nothing to set or call, as it acts only in OnEnable.
    Register<WindowOffBanner>("TorvikGame.Ads.WindowOffBanner");
}

}  // namespace TorvikGame::Ads
