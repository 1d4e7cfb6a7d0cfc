/*
 * Turns a settings text into an ad network configuration and checks finished configurations for
 * values out of range. ParseAdSimConfig cuts the text at commas, splits each item at its first
 * equals sign and hands the pair to ApplyPair, which writes into a local configuration that starts
 * from the defaults. Parser and checker share the NumberKeys table and InRange, so both accept the
 * same numbers. The first problem ends the parse, and no half-filled configuration is returned.
 */
#include "platform/ads/ad_sim_config.h"

#include <charconv>
#include <cmath>
#include <set>

#include <fmt/format.h>

namespace Platform::Ads {
namespace {

constexpr double MaxSeconds = 3600.0;

struct NumberKey {
    const char* name;
    double AdSimConfig::*field;
    double max;  // 1 for rates, MaxSeconds for times; the minimum is always 0
};

// Each row ties a key to its field through a member pointer, so parsing, range checks and the list
// of known keys follow from one table. The seed is handled apart because a double cannot hold
// every 64-bit integer exactly.
constexpr NumberKey NumberKeys[] = {
    {"fill", &AdSimConfig::fillRate, 1.0},
    {"latency", &AdSimConfig::loadLatency, MaxSeconds},
    {"loadFailure", &AdSimConfig::loadFailureRate, 1.0},
    {"showFailure", &AdSimConfig::showFailureRate, 1.0},
    {"completion", &AdSimConfig::rewardCompletionRate, 1.0},
    {"interstitial", &AdSimConfig::interstitialSeconds, MaxSeconds},
    {"rewarded", &AdSimConfig::rewardedSeconds, MaxSeconds},
    {"bannerLatency", &AdSimConfig::bannerLatency, MaxSeconds},
    {"initLatency", &AdSimConfig::initLatency, MaxSeconds},
    {"closeAfter", &AdSimConfig::interstitialCloseAfter, MaxSeconds},
};

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::string RangeText(const NumberKey& key) {
    return key.max == 1.0 ? "a chance from 0 to 1" : fmt::format("seconds from 0 to {:g}", key.max);
}

std::string KnownKeys() {
    std::string keys = "seed";
    for (const auto& k : NumberKeys) keys += fmt::format(", {}", k.name);
    return keys;
}

// from_chars reads "inf" and "nan" as valid doubles; neither passes here.
bool InRange(double value, const NumberKey& key) { return std::isfinite(value) && value >= 0.0 && value <= key.max; }

template <typename T>
bool ParseWhole(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The number must use up the whole text: "0.5x" stops at the x, so ptr falls short of end and
    // the value is refused.
    return ec == std::errc() && ptr == end && !text.empty();
}

// Returns an error text, empty on success.
std::string ApplyPair(std::string_view key, std::string_view value, AdSimConfig& config) {
    if (key == "seed") {
        if (!ParseWhole(value, config.seed))
            return fmt::format("ad settings: 'seed' needs a whole number from 0 to 18446744073709551615, got '{}'", value);
        return {};
    }
    for (const auto& k : NumberKeys) {
        if (key != k.name) continue;
        double number = 0.0;
        if (!ParseWhole(value, number) || !InRange(number, k))
            return fmt::format("ad settings: '{}' needs {}, got '{}'", k.name, RangeText(k), value);
        config.*k.field = number;
        return {};
    }
    return fmt::format("ad settings: unknown key '{}' (known: {})", key, KnownKeys());
}

}  // namespace

AdSimConfigResult ParseAdSimConfig(std::string_view text) {
    AdSimConfig config;
    if (Trim(text).empty()) return {config, {}};
    std::set<std::string, std::less<>> seen;
    while (true) {
        const auto comma = text.find(',');
        // Without a comma left, substr takes the rest as the last item. A trailing comma, as in
        // "seed=2,", therefore leaves an empty last item and is an error.
        const std::string_view item = Trim(text.substr(0, comma));
        if (item.empty()) return {std::nullopt, "ad settings: empty item between commas"};
        const auto equals = item.find('=');
        if (equals == std::string_view::npos)
            return {std::nullopt, fmt::format("ad settings: '{}' is not key=value", item)};
        const std::string_view key = Trim(item.substr(0, equals));
        const std::string_view value = Trim(item.substr(equals + 1));
        if (key.empty()) return {std::nullopt, fmt::format("ad settings: '{}' has no key", item)};
        // Keys are compared after trimming, so "fill=1, fill =0" counts as a repeat.
        if (!seen.emplace(key).second) return {std::nullopt, fmt::format("ad settings: '{}' is given twice", key)};
        if (auto error = ApplyPair(key, value, config); !error.empty()) return {std::nullopt, error};
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return {config, {}};
}

std::string CheckAdSimConfig(const AdSimConfig& config) {
    for (const auto& k : NumberKeys) {
        const double value = config.*k.field;
        if (!InRange(value, k)) return fmt::format("ad settings: '{}' needs {}, got {}", k.name, RangeText(k), value);
    }
    return {};
}

}  // namespace Platform::Ads
