#pragma once
namespace TorvikGame::Ads {
// Makes the ad service component known to scene data.
void RegisterAdService();
}  // namespace TorvikGame::Ads
