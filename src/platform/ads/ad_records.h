#pragma once
// The plain records the ad network hands to its subscribers.
#include <optional>
#include <string>

namespace Platform::Ads {

enum class AdUnit { Interstitial, Banner, RewardedVideo };
enum class BannerSize { Standard, Large, Rectangle };
enum class BannerPosition { Top, Bottom };

// Error codes the simulated network reports (printed in decimal by the game).
namespace AdErrorCode {
inline constexpr int NotInitialised = 508;
inline constexpr int NoFill = 509;
inline constexpr int LoadFailed = 510;
inline constexpr int ShowFailed = 520;
inline constexpr int NotReady = 521;
inline constexpr int AnotherAdShowing = 522;
}  // namespace AdErrorCode

struct AdError {
    int code = 0;
    std::string description;
};

// Describes a loaded banner; reports carry it as std::optional because a
// network may leave it out.
struct AdInfo {
    std::string adUnit = "banner";
    int width = 320;
    int height = 50;
    BannerPosition position = BannerPosition::Top;

    // "banner 320x50 top"
    std::string Text() const;
};

// The text form of an ad info record, empty when it is absent.
std::string AdInfoText(const std::optional<AdInfo>& info);

struct Placement {
    std::string name = "DefaultRewardedVideo";
    std::string rewardName = "Reward";
    int rewardAmount = 1;
};

struct BannerPixels {
    int width;
    int height;
};
BannerPixels PixelsOf(BannerSize size);

const char* NameOf(AdUnit unit);
const char* NameOf(BannerPosition position);

}  // namespace Platform::Ads
