// Rewarded unlocks and banner-free windows in scenes built from data: the
// unlock is saved under each constraint's own key and applied again on later
// visits; nothing is saved without a reward; a banner-free window hides the banner.
#include "ads/rewarded_constraint.h"
#include "ads_harness.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/text.h"

using namespace Platform;
using TorvikGame::Ads::RewardedConstraint;

namespace {

// Each key is used twice: as _hash in the scene data and as the name under which PlayerPrefs holds
// the unlock.
constexpr const char* KeyA = "0f8e4c1a-3b2d-4e5f-9a6b-7c8d9e0f1a2b";
constexpr const char* KeyB = "5d4c3b2a-1f0e-4d9c-8b7a-6f5e4d3c2b1a";

// Two unlocks, each turning its own label to "unlocked".
std::string UnlockScene() {
    // The event in the data sets the label's text, so a label reading "unlocked" shows that the
    // event wired in the scene really ran, apart from the listeners that Visit adds.
    auto unlock = [](const char* name, const char* key, const char* label) {
        return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "TorvikGame.Ads.RewardedConstraint",
            "fields": {"_adInitializator": "Transition", "_hash": ")" + key + R"(",
              "_adWatchFinished": [{"target": ")" + label + R"(", "component": "Platform.UI.Text",
                                    "operation": "SetText", "arg": "unlocked"}]}}]})";
    };
    // The banner is on and interstitials are off. Window starts inactive, so the banner can appear
    // until a test opens the window.
    return AdsTest::TransitionObject(true, false) + "," +
           R"({"name": "LabelA", "components": [{"type": "Platform.UI.Text", "fields": {"text": "locked"}}]},
              {"name": "LabelB", "components": [{"type": "Platform.UI.Text", "fields": {"text": "locked"}}]},)" +
           unlock("UnlockA", KeyA, "LabelA") + "," + unlock("UnlockB", KeyB, "LabelB") + "," +
           R"({"name": "Window", "active": false, "components": [{"type": "TorvikGame.Ads.WindowOffBanner"}]})";
}

class Unlocks : public AdsTest::AdsHarness {
protected:
    std::string AdSettings() const override { return "seed=7,fill=1,latency=0.2,rewarded=2"; }

    // Builds and runs a visit of the scene, counting each unlock event.
    void Visit() {
        auto scene = Build(UnlockScene());
        ASSERT_TRUE(scene);
        // The counters start again at each visit, so they tell what this visit fired and not a
        // running total.
        fired = {0, 0};
        // Listeners have to be in place before Run, because a saved unlock fires while the scene
        // starts. The lookup goes through the scene itself, as it is not the active one yet.
        scene->Find("UnlockA")->GetComponent<RewardedConstraint>()->_adWatchFinished.AddListener([this] { ++fired[0]; });
        scene->Find("UnlockB")->GetComponent<RewardedConstraint>()->_adWatchFinished.AddListener([this] { ++fired[1]; });
        Run(std::move(scene));
    }
    static std::string Label(const char* path) { return Find(path)->GetComponent<Text>()->text; }
    // Looked up afresh at each call: a new Visit replaces the active scene, so a reference from an
    // earlier visit must not be kept.
    static RewardedConstraint& Unlock(const char* path) { return *Find(path)->GetComponent<RewardedConstraint>(); }

    std::array<int, 2> fired{};
};

TEST_F(Unlocks, AGrantedVideoUnlocksForGoodUnderItsOwnKey) {
    Visit();
    EXPECT_EQ(fired, (std::array<int, 2>{0, 0})) << "nothing fires on a first visit";
    EXPECT_FALSE(Unlock("UnlockA")._adWatched);
    // Gives the network time to load a video before one is asked for.
    Seconds(0.5);
    Unlock("UnlockA").WatchAd();
    Seconds(3);
    EXPECT_EQ(fired, (std::array<int, 2>{1, 0}));
    EXPECT_EQ(PlayerPrefs::GetInt(KeyA, 0), 1);
    // HasKey is needed here, since GetInt with a default of 0 can't tell a missing key from a
    // stored 0.
    EXPECT_FALSE(PlayerPrefs::HasKey(KeyB)) << "the other unlock keeps its own key";
    EXPECT_EQ(Label("LabelA"), "unlocked");
    EXPECT_EQ(Label("LabelB"), "locked");
    EXPECT_TRUE(Unlock("UnlockA")._adWatched);

    // A later visit: the unlock is applied before the first frame, with no video.
    Visit();
    // Visit reset the counters, so this 1 comes from the saved unlock alone. The label is built as
    // "locked" again and must have been changed by the same event.
    EXPECT_EQ(fired, (std::array<int, 2>{1, 0}));
    EXPECT_EQ(Label("LabelA"), "unlocked");
    EXPECT_EQ(Label("LabelB"), "locked");
    // The journal is not cleared between visits, so the one entry is the first visit's video.
    EXPECT_EQ(AdsTest::JournalCount("ShowRewardedVideo"), 1);

    // Watching again after the unlock shows another video and fires once more.
    Seconds(0.5);
    Unlock("UnlockA").WatchAd();
    Seconds(3);
    // One from applying the saved unlock at the start of this visit and one from the new video
    // make 2.
    EXPECT_EQ(fired[0], 2);
    EXPECT_EQ(PlayerPrefs::GetInt(KeyA, 0), 1);
}

TEST_F(Unlocks, ABannerFreeWindowHidesTheBannerAndLeavesItHidden) {
    Visit();
    Seconds(1.5);
    ASSERT_TRUE(Network().ScreenState().bannerVisible);
    // Drops anything logged so far, so the search below sees only what opening the window wrote.
    Log::Clear();
    Find("Window")->SetActive(true);
    // No frame runs in between, so the banner must go during the activation itself.
    EXPECT_FALSE(Network().ScreenState().bannerVisible);
    EXPECT_FALSE(Log::Contains("hiding banner")) << "straight to the network, not through the ad service";
    Find("Window")->SetActive(false);
    Seconds(1);
    EXPECT_FALSE(Network().ScreenState().bannerVisible);
}

struct NoRewardCase {
    const char* name;
    const char* settings;
};

// Takes over the scene and Visit and changes only the network settings, so each case differs from
// the granted one in the network's behaviour alone.
class NoReward : public Unlocks, public ::testing::WithParamInterface<NoRewardCase> {
protected:
    std::string AdSettings() const override { return GetParam().settings; }
};

TEST_P(NoReward, SavesNothingAndFiresNothing) {
    Visit();
    Seconds(0.5);
    Unlock("UnlockA").WatchAd();
    Seconds(4);
    EXPECT_EQ(fired, (std::array<int, 2>{0, 0}));
    // The key must not exist at all; a stored 0 would fail too.
    EXPECT_FALSE(PlayerPrefs::HasKey(KeyA));
    EXPECT_FALSE(Unlock("UnlockA")._adWatched);
    EXPECT_EQ(Label("LabelA"), "locked");
}

// These are three ways to get no reward after WatchAd: a video closed early, one that fails to
// show, and none to show at all.
INSTANTIATE_TEST_SUITE_P(
    ClosedFailedOrAbsent, NoReward,
    ::testing::Values(NoRewardCase{"ClosedBeforeTheEnd", "seed=7,fill=1,latency=0.2,rewarded=2,completion=0"},
                      NoRewardCase{"ShowFailure", "seed=7,fill=1,latency=0.2,showFailure=1"},
                      NoRewardCase{"NoVideo", "seed=7,fill=0,latency=0.2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Unlocks, TheKeyIsAFreshV4UuidUntilTheDataReplacesIt) {
    // Built outside any scene, so no data replaces the default key. Two are made to show that the
    // default differs per object; HashCameFromData is what tells it from a stored key, as both
    // have a valid form.
    RewardedConstraint a, b;
    EXPECT_TRUE(Random::IsUuidV4(a._hash)) << a._hash;
    EXPECT_NE(a._hash, b._hash);
    EXPECT_FALSE(a.HashCameFromData());
    Visit();
    EXPECT_EQ(Unlock("UnlockA")._hash, KeyA);
    EXPECT_TRUE(Unlock("UnlockA").HashCameFromData());
}

}  // namespace
