/*
 * Checks the text settings of the ad simulation: how a key=value list is laid over the defaults,
 * how bad input is refused, and how settings filled in directly are range-checked. Parsing gives
 * either a config or an error text, while a network built from bad values still starts and
 * corrects them.
 */
#include "platform/ads/ad_sim_config.h"

#include <gtest/gtest.h>

#include "platform/ads/simulated_ad_network.h"
#include "platform/app/log.h"

namespace {
using namespace Platform::Ads;

TEST(AdSimConfigParse, ReadsKeysOverTheDefaults) {
    // The blank after the first comma must not become part of the key 'fill'.
    const auto all = ParseAdSimConfig(
        "seed=42, fill=0.5,latency=1,loadFailure=0.1,showFailure=0.2,completion=0.75,"
        "interstitial=4,rewarded=6,bannerLatency=0.25,initLatency=0.125,closeAfter=2");
    ASSERT_TRUE(all.config) << all.error;
    const AdSimConfig& c = *all.config;
    EXPECT_EQ(c.seed, 42u);
    EXPECT_EQ(c.fillRate, 0.5);
    EXPECT_EQ(c.loadLatency, 1.0);
    EXPECT_EQ(c.loadFailureRate, 0.1);
    EXPECT_EQ(c.showFailureRate, 0.2);
    EXPECT_EQ(c.rewardCompletionRate, 0.75);
    EXPECT_EQ(c.interstitialSeconds, 4.0);
    EXPECT_EQ(c.rewardedSeconds, 6.0);
    EXPECT_EQ(c.bannerLatency, 0.25);
    EXPECT_EQ(c.initLatency, 0.125);
    EXPECT_EQ(c.interstitialCloseAfter, 2.0);

    const auto some = ParseAdSimConfig("fill=0");
    ASSERT_TRUE(some.config);
    EXPECT_EQ(some.config->fillRate, 0.0);
    // Compared with a default-built config rather than a number, so a changed default does not
    // break the test.
    EXPECT_EQ(some.config->loadLatency, AdSimConfig{}.loadLatency);
    EXPECT_TRUE(ParseAdSimConfig("  ").config);  // nothing given: the defaults
}

TEST(AdSimConfigParse, BadInputNamesTheKeyAndValue) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"filll=0.5", "ad settings: unknown key 'filll' (known: seed, fill, latency,"},
        {"fill=1.5", "ad settings: 'fill' needs a chance from 0 to 1, got '1.5'"},
        {"fill=-0.1", "'fill' needs a chance from 0 to 1, got '-0.1'"},
        {"fill=nan", "'fill' needs a chance from 0 to 1, got 'nan'"},
        {"latency=abc", "ad settings: 'latency' needs seconds from 0 to 3600, got 'abc'"},
        {"latency=1s", "'latency' needs seconds from 0 to 3600, got '1s'"},
        {"rewarded=", "'rewarded' needs seconds from 0 to 3600, got ''"},
        {"seed=-1", "ad settings: 'seed' needs a whole number"},
        {"seed=1.5", "got '1.5'"},
        {"fill", "ad settings: 'fill' is not key=value"},
        {"=3", "ad settings: '=3' has no key"},
        {"fill=0.5,,latency=1", "ad settings: empty item between commas"},
        {"fill=0.5,", "ad settings: empty item between commas"},
        {"fill=0.5,fill=0.2", "ad settings: 'fill' is given twice"},
    };
    for (const auto& c : cases) {
        const auto result = ParseAdSimConfig(c.text);
        EXPECT_FALSE(result.config) << c.text;
        // The expected text is only searched for within the message, so a case may give just the
        // part that matters, as "got '1.5'" does for seed.
        EXPECT_NE(result.error.find(c.error), std::string::npos) << c.text << " gave: " << result.error;
    }
}

TEST(AdSimConfigParse, CheckNamesTheFirstValueOutOfRange) {
    AdSimConfig config;
    EXPECT_EQ(CheckAdSimConfig(config), "");
    config.showFailureRate = 2.0;
    EXPECT_EQ(CheckAdSimConfig(config), "ad settings: 'showFailure' needs a chance from 0 to 1, got 2");

    // A network built from such settings clamps them and says so.
    config.loadLatency = -1;
    Platform::Log::SetEcho(false);
    Platform::Log::Clear();
    const SimulatedAdNetwork net(config);
    Platform::Log::SetEcho(true);
    // Each value goes to the nearest end of its range: 2 becomes 1 and -1 becomes 0.
    EXPECT_EQ(net.Config().showFailureRate, 1.0);
    EXPECT_EQ(net.Config().loadLatency, 0.0);
    // Two values are out of range, but the message names latency, which is checked before
    // showFailure.
    EXPECT_TRUE(Platform::Log::Contains(
        "ad settings: 'latency' needs seconds from 0 to 3600, got -1; out-of-range settings are clamped"));
}

}  // namespace
