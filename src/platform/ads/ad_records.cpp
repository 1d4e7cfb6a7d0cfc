/*
 * Turns advert records and enums into text and banner sizes; a value that matches no switch case
 * falls through to a fixed fallback.
 */
#include "platform/ads/ad_records.h"

namespace Platform::Ads {

// A 320 by 50 advert at Top gives the adUnit followed by "320x50 top".
std::string AdInfo::Text() const {
    return adUnit + " " + std::to_string(width) + "x" + std::to_string(height) + " " + NameOf(position);
}

std::string AdInfoText(const std::optional<AdInfo>& info) { return info ? info->Text() : std::string(); }

BannerPixels PixelsOf(BannerSize size) {
    switch (size) {
        case BannerSize::Standard: return {320, 50};
        case BannerSize::Large: return {320, 90};
        case BannerSize::Rectangle: return {300, 250};
    }
    return {320, 50};
}

const char* NameOf(AdUnit unit) {
    switch (unit) {
        case AdUnit::Interstitial: return "interstitial";
        case AdUnit::Banner: return "banner";
        case AdUnit::RewardedVideo: return "rewarded video";
    }
    return "unknown";
}

// Any value other than Top reads as bottom, with no "unknown" result.
const char* NameOf(BannerPosition position) { return position == BannerPosition::Top ? "top" : "bottom"; }

}  // namespace Platform::Ads
