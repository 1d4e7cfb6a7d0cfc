#pragma once
namespace TorvikGame::Ads {
// Makes the ad breaks, rewarded unlocks and banner-free windows known to scene data.
void RegisterAds();
}  // namespace TorvikGame::Ads
