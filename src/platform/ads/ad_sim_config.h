#pragma once
// Settings of the simulated ad network. Rates are chances from 0 to 1 drawn
// from one seeded generator, times are seconds of the game's clock.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Ads {

struct AdSimConfig {
    std::uint64_t seed = 1;
    double fillRate = 1.0;              // chance that a load finds an ad; 0: every load is "no fill"
    double loadLatency = 0.5;           // interstitial and rewarded loads
    double loadFailureRate = 0.0;       // chance that a filled load still fails
    double showFailureRate = 0.0;
    double rewardCompletionRate = 1.0;  // chance that a rewarded video is watched to the end
    double interstitialSeconds = 3.0;   // time on screen before it closes itself
    double rewardedSeconds = 5.0;
    double bannerLatency = 0.5;
    double initLatency = 0.0;
    double interstitialCloseAfter = 1.0;  // the close button appears after this long
};

struct AdSimConfigResult {
    std::optional<AdSimConfig> config;  // absent on error
    std::string error;                  // names the bad key or value
};

// "fill=0.5,latency=1": comma-separated key=value pairs over the defaults.
// Keys: seed fill latency loadFailure showFailure completion interstitial
// rewarded bannerLatency initLatency closeAfter.
AdSimConfigResult ParseAdSimConfig(std::string_view text);

// Empty when every value is in range, else the first bad one, named by its key.
std::string CheckAdSimConfig(const AdSimConfig& config);

}  // namespace Platform::Ads
