#include "ads/rewarded_constraint.h"

#include "ads/ad_initializator.h"
#include "platform/app/log.h"
#include "platform/app/random.h"
#include "platform/prefs/player_prefs.h"

namespace TorvikGame::Ads {

RewardedConstraint::RewardedConstraint() : _hash(Platform::Random::NewUuid()), _generatedHash(_hash) {}

bool RewardedConstraint::GetValue() const { return Platform::PlayerPrefs::GetInt(_hash, 0) != 0; }

void RewardedConstraint::OnStart() {
    // The data check refuses these; at run time the unlock still works, but
    // without a stored key it cannot be remembered across runs.
    if (!HashCameFromData())
        Platform::Log::Warning("RewardedConstraint on '" + gameObject().Path() +
                               "' has no stored _hash; its unlock is not kept across runs");
    _adWatched = GetValue();
    if (_adWatched) _adWatchFinished.Invoke();
}

void RewardedConstraint::WatchAd() {
    AdInitializator* ad = _adInitializator.get();
    if (!ad) {
        Platform::Log::Warning("RewardedConstraint on '" + gameObject().Path() + "' has no _adInitializator");
        return;
    }
    // The reward may come after this constraint is gone (its object destroyed).
    Platform::WeakRef<RewardedConstraint> self(this);
    ad->ShowRewarded([self] {
        RewardedConstraint* constraint = self.get();
        if (!constraint) return;
        constraint->_adWatchFinished.Invoke();
        constraint->WatchFinished();
    });
}

void RewardedConstraint::WatchFinished() {
    _adWatched = true;
    Platform::PlayerPrefs::SetInt(_hash, 1);
}

}  // namespace TorvikGame::Ads
