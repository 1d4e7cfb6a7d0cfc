#pragma once
// What is drawn over the UI: the scene-switch curtain with its caption, then
// the ad network's screens (banner strip, interstitial, rewarded video).
namespace Platform {

struct PaintList;
namespace Ads {
struct AdScreenState;
}

void AppendScreenFade(int screenWidth, int screenHeight, PaintList& out);
void AppendAdScreens(const Ads::AdScreenState& state, int screenWidth, int screenHeight, PaintList& out);

}  // namespace Platform
