#pragma once

namespace TorvikGame::Ads {

// Makes AdsEvents known to scene data; call once at start-up.
void RegisterAdsEvents();

}  // namespace TorvikGame::Ads
