#pragma once
// Unlocks something for good once the player has watched one rewarded video:
// WatchAd (a designer-wired button) asks the ad service for the video; when
// the reward is granted the designer-wired event fires and the unlock is saved
// under this constraint's own key, so it fires again on every later visit.
#include <string>

#include "platform/data/event.h"
#include "platform/engine/component.h"

namespace TorvikGame::Ads {

class AdInitializator;

class RewardedConstraint : public Platform::Component {
public:
    Platform::WeakRef<AdInitializator> _adInitializator;
    Platform::Event<> _adWatchFinished;
    // The preference key: a fresh v4 UUID at construction, replaced by the one
    // stored with the scene data, so each placed constraint keeps its own key.
    std::string _hash;
    bool _adWatched = false;

    RewardedConstraint();

    void WatchAd();
    void WatchFinished();
    bool GetValue() const;

    void OnStart() override;

    // Whether the scene data supplied _hash (else it is the one made at construction).
    bool HashCameFromData() const { return _hash != _generatedHash; }

private:
    std::string _generatedHash;
};

}  // namespace TorvikGame::Ads
