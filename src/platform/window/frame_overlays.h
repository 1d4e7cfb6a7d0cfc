#pragma once
// What is drawn over the UI: the scene-switch curtain with its caption, then
// the ad network's screens (banner strip, interstitial, rewarded video).
#include <string>

namespace Platform {

struct PaintList;
namespace Ads {
struct AdScreenState;
}

void AppendScreenFade(int screenWidth, int screenHeight, PaintList& out);
void AppendAdScreens(const Ads::AdScreenState& state, int screenWidth, int screenHeight, PaintList& out);
// While the store cannot save (a full disk, say): its line in a strip under the
// banner, so the player knows before playing on. Nothing for an empty text.
void AppendSaveNotice(const std::string& text, int screenWidth, int screenHeight, PaintList& out);

}  // namespace Platform
