#pragma once
// A timed ad break: after a real-time delay a warning pop-up counts down the
// seconds, then an interstitial is requested and the next delay begins. Runs
// in real time, so a paused game (time scale 0) still gets its breaks.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/data/event.h"
#include "platform/engine/component.h"

namespace Platform {
class Text;
}

namespace TorvikGame::Ads {

class AdInitializator;

class AdBreak : public Platform::Component {
public:
    // Runs an action on the main thread once a real-time delay is over. It keeps
    // no state: the pending action alone decides what happens then.
    class Countdown {
    public:
        void DoAfterDelay(std::chrono::seconds delay, std::function<void()> action);
    };

    Platform::WeakRef<AdInitializator> _ad;
    Platform::Event<> _showAdvertisement;
    int _secondsInterval = 0;
    int _adWarnInterval = 0;
    Platform::WeakRef<Platform::Text> _adCountdownText;
    std::string _adCountdownTemplate;
    Platform::SceneObject* _countdownPopup = nullptr;
    std::unique_ptr<Countdown> _countdown;
    std::chrono::seconds _delay{0};
    int _currentCountdown = 0;

    void OnStart() override;

    // Empty when the intervals can make an ad break, else why not.
    static std::string CheckIntervals(int secondsInterval, int adWarnInterval);
    // Empty when the template formats a count, else the formatter's complaint.
    static std::string CheckTemplate(const std::string& countdownTemplate);

private:
    void StartDelay();
    void ActivateCountdown();
    Platform::Sequence StartCountdown();
    void ShowAd();
    void ShowCount();

    bool _templateErrorLogged = false;
};

}  // namespace TorvikGame::Ads
