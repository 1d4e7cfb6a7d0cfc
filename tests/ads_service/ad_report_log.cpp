/*
 * Turns the reports of an ad service into a list of texts, each with the frame and time of its
 * arrival, which tests then search or compare. The constructor subscribes a handler to each report
 * listed in Subscription; a handler writes the report's name and arguments as text and passes it
 * to Add, the one place that appends. The destructor unsubscribes from the service, so the service
 * must outlive the log.
 */
#include "ad_report_log.h"

#include <algorithm>

namespace AdsTest {
using namespace Platform::Ads;

namespace {
// Code 509 with the description "no fill" becomes "(509 no fill)", so the whole entry reads
// "InterstitialLoadFailed(509 no fill)".
std::string ErrorText(const AdError& e) { return "(" + std::to_string(e.code) + " " + e.description + ")"; }
// The optional is passed on as it is, so a report without ad details still gets an entry.
std::string InfoText(const std::optional<AdInfo>& info) { return "(" + AdInfoText(info) + ")"; }
}  // namespace

AdReportLog::AdReportLog(IAdMediation& service, const AdFrames& frames) : _service(service), _frames(frames) {
    Subscription(true);
}

// Built anew here: equal by (receiver, member function), so this removes them all.
AdReportLog::~AdReportLog() { Subscription(false); }

// One list serves both directions, so whatever is subscribed is also removed. A new report needs
// one line here and a handler.
void AdReportLog::Subscription(bool subscribe) {
    auto& s = _service;
    // The reports differ in their arguments, so the lambda is generic over both report and
    // handler. The report is taken by reference because the subscription must reach the service's
    // own object, not a copy.
    auto on = [&](auto& report, auto method) {
        if (subscribe) report.Subscribe(this, method);
        else report.Unsubscribe(this, method);
    };
    on(s.InitializationCompleted, &AdReportLog::OnInitializationCompleted);
    on(s.InterstitialReady, &AdReportLog::OnInterstitialReady);
    on(s.InterstitialLoadFailed, &AdReportLog::OnInterstitialLoadFailed);
    on(s.InterstitialShown, &AdReportLog::OnInterstitialShown);
    on(s.InterstitialShowFailed, &AdReportLog::OnInterstitialShowFailed);
    on(s.InterstitialClicked, &AdReportLog::OnInterstitialClicked);
    on(s.InterstitialOpened, &AdReportLog::OnInterstitialOpened);
    on(s.InterstitialClosed, &AdReportLog::OnInterstitialClosed);
    on(s.BannerLoaded, &AdReportLog::OnBannerLoaded);
    on(s.BannerLoadFailed, &AdReportLog::OnBannerLoadFailed);
    on(s.BannerClicked, &AdReportLog::OnBannerClicked);
    on(s.BannerScreenPresented, &AdReportLog::OnBannerScreenPresented);
    on(s.BannerScreenDismissed, &AdReportLog::OnBannerScreenDismissed);
    on(s.BannerLeftApplication, &AdReportLog::OnBannerLeftApplication);
    on(s.RewardedOpened, &AdReportLog::OnRewardedOpened);
    on(s.RewardedClicked, &AdReportLog::OnRewardedClicked);
    on(s.RewardedClosed, &AdReportLog::OnRewardedClosed);
    on(s.RewardedAvailabilityChanged, &AdReportLog::OnRewardedAvailabilityChanged);
    on(s.RewardedStarted, &AdReportLog::OnRewardedStarted);
    on(s.RewardedEnded, &AdReportLog::OnRewardedEnded);
    on(s.Rewarded, &AdReportLog::OnRewarded);
    on(s.RewardedShowFailed, &AdReportLog::OnRewardedShowFailed);
}

void AdReportLog::Add(std::string text) {
    // Counts the reports that arrive while _callDepth is above zero; they are entered in the list
    // like the others.
    if (_callDepth > 0) ++_insideCalls;
    // AdFrames::Run raises its frame number and the clock before it runs pending work, so a report
    // from the first step carries frame 1 and a time one Step, 0.0625 seconds, after the start.
    _entries.push_back({_frames.frame, AdFrames::Now(), std::move(text)});
}

std::vector<std::string> AdReportLog::Texts() const { return TextsSince(0); }

// first is an index into the entries: a test can remember how many there were and later read only
// the newer ones. An index at or past the end gives an empty list.
std::vector<std::string> AdReportLog::TextsSince(std::size_t first) const {
    std::vector<std::string> texts;
    for (std::size_t i = first; i < _entries.size(); ++i) texts.push_back(_entries[i].text);
    return texts;
}

// Compares the whole text, arguments included; CountStartingWith is the one to use when the
// arguments don't matter.
int AdReportLog::Count(const std::string& text) const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [&](auto& e) { return e.text == text; }));
}

// The prefix must match at position 0. "Rewarded" also counts entries such as RewardedOpened and
// RewardedClosed, while "Rewarded(" counts granted rewards alone.
int AdReportLog::CountStartingWith(const std::string& prefix) const {
    return static_cast<int>(
        std::count_if(_entries.begin(), _entries.end(), [&](auto& e) { return e.text.rfind(prefix, 0) == 0; }));
}

// The texts are the report names without the handlers' "On". Tests match them literally, so
// changing one here changes what they must look for.
void AdReportLog::OnInitializationCompleted() { Add("InitializationCompleted"); }
void AdReportLog::OnInterstitialReady() { Add("InterstitialReady"); }
void AdReportLog::OnInterstitialLoadFailed(const AdError& e) { Add("InterstitialLoadFailed" + ErrorText(e)); }
void AdReportLog::OnInterstitialShown() { Add("InterstitialShown"); }
void AdReportLog::OnInterstitialShowFailed(const AdError& e) { Add("InterstitialShowFailed" + ErrorText(e)); }
void AdReportLog::OnInterstitialClicked() { Add("InterstitialClicked"); }
void AdReportLog::OnInterstitialOpened() { Add("InterstitialOpened"); }
void AdReportLog::OnInterstitialClosed() { Add("InterstitialClosed"); }
void AdReportLog::OnBannerLoaded(const std::optional<AdInfo>& i) { Add("BannerLoaded" + InfoText(i)); }
void AdReportLog::OnBannerLoadFailed(const AdError& e) { Add("BannerLoadFailed" + ErrorText(e)); }
void AdReportLog::OnBannerClicked(const std::optional<AdInfo>& i) { Add("BannerClicked" + InfoText(i)); }
void AdReportLog::OnBannerScreenPresented(const std::optional<AdInfo>& i) { Add("BannerScreenPresented" + InfoText(i)); }
void AdReportLog::OnBannerScreenDismissed(const std::optional<AdInfo>& i) { Add("BannerScreenDismissed" + InfoText(i)); }
void AdReportLog::OnBannerLeftApplication(const std::optional<AdInfo>& i) { Add("BannerLeftApplication" + InfoText(i)); }
void AdReportLog::OnRewardedOpened() { Add("RewardedOpened"); }
void AdReportLog::OnRewardedClicked(const Placement& p) { Add("RewardedClicked(" + p.name + ")"); }
void AdReportLog::OnRewardedClosed() { Add("RewardedClosed"); }
// The flag is spelled out as a word. The std::string around the first literal is needed because
// two character pointers can't be joined with +.
void AdReportLog::OnRewardedAvailabilityChanged(bool a) { Add(std::string("RewardedAvailabilityChanged(") + (a ? "true" : "false") + ")"); }
void AdReportLog::OnRewardedStarted() { Add("RewardedStarted"); }
void AdReportLog::OnRewardedEnded() { Add("RewardedEnded"); }
void AdReportLog::OnRewarded(const Placement& p) { Add("Rewarded(" + p.name + ")"); }
void AdReportLog::OnRewardedShowFailed(const AdError& e) { Add("RewardedShowFailed" + ErrorText(e)); }

}  // namespace AdsTest
