/*
 * Turns the events of an ad service into plain text entries, so that a test can compare whole
 * sequences of them by equality. Requests are made through Call, whose depth counter marks the
 * time in which no report should arrive; the test then runs frames and reads the entries back
 * whole, from an index on, or as counts.
 */
#pragma once
// Subscribes member handlers to all 22 reports of an ad service and writes
// down what arrives, in which frame, and whether it arrived inside a call.
#include <string>
#include <vector>

#include "ad_frames.h"
#include "platform/ads/i_ad_mediation.h"

namespace AdsTest {

struct LoggedReport {
    int frame;
    double time;
    std::string text;
};

class AdReportLog {
public:
    AdReportLog(Platform::Ads::IAdMediation& service, const AdFrames& frames);
    ~AdReportLog();
    AdReportLog(const AdReportLog&) = delete;
    AdReportLog& operator=(const AdReportLog&) = delete;

    // Runs a request to the service; a report arriving meanwhile is a fault.
    template <typename F>
    void Call(F request) {
        // A counter rather than a flag keeps nested calls right: an inner Call goes from 1 to 2
        // and back to 1, so the outer one still counts as running.
        ++_callDepth;
        request();
        --_callDepth;
    }

    const std::vector<LoggedReport>& Entries() const { return _entries; }
    std::vector<std::string> Texts() const;
    // first is an index into the entries, usually Entries().size() taken before a request, so that
    // only later reports are returned.
    std::vector<std::string> TextsSince(std::size_t first) const;
    int Count(const std::string& text) const;
    int CountStartingWith(const std::string& prefix) const;
    int ReportsInsideCalls() const { return _insideCalls; }

    void OnInitializationCompleted();
    void OnInterstitialReady();
    void OnInterstitialLoadFailed(const Platform::Ads::AdError& e);
    void OnInterstitialShown();
    void OnInterstitialShowFailed(const Platform::Ads::AdError& e);
    void OnInterstitialClicked();
    void OnInterstitialOpened();
    void OnInterstitialClosed();
    void OnBannerLoaded(const std::optional<Platform::Ads::AdInfo>& info);
    void OnBannerLoadFailed(const Platform::Ads::AdError& e);
    void OnBannerClicked(const std::optional<Platform::Ads::AdInfo>& info);
    void OnBannerScreenPresented(const std::optional<Platform::Ads::AdInfo>& info);
    void OnBannerScreenDismissed(const std::optional<Platform::Ads::AdInfo>& info);
    void OnBannerLeftApplication(const std::optional<Platform::Ads::AdInfo>& info);
    void OnRewardedOpened();
    void OnRewardedClicked(const Platform::Ads::Placement& p);
    void OnRewardedClosed();
    void OnRewardedAvailabilityChanged(bool available);
    void OnRewardedStarted();
    void OnRewardedEnded();
    void OnRewarded(const Platform::Ads::Placement& p);
    void OnRewardedShowFailed(const Platform::Ads::AdError& e);

private:
    void Add(std::string text);
    void Subscription(bool subscribe);

    // Both are held by reference, so the service and the frames must outlive the log.
    Platform::Ads::IAdMediation& _service;
    const AdFrames& _frames;
    std::vector<LoggedReport> _entries;
    int _callDepth = 0;
    int _insideCalls = 0;
};

}  // namespace AdsTest
