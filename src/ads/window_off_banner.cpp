#include "ads/window_off_banner.h"

#include "platform/ads/ad_mediation.h"

namespace TorvikGame::Ads {

// Straight to the service: no log line, unlike the ad service's HideBanner.
void WindowOffBanner::OnEnable() { Platform::Ads::AdMediation::Instance().HideBanner(); }

}  // namespace TorvikGame::Ads
