#pragma once
// A city coin with its own number: driven through, it is gone for good, the
// saved total grows and the coin icon plays its animation.
#include <string>

#include "core/pref_keys.h"
#include "platform/engine/component.h"

namespace Platform {
class Animator;
}

class DestroyCoin : public Platform::Component {
public:
    static constexpr const char* Num = TorvikGame::PrefKeys::Num;
    int CoinStatus = 0;
    int MoneyIndex = 0;
    int CoinCount = 0;
    Platform::SceneObject* CoinAnim = nullptr;
    Platform::Animator* anim = nullptr;
    // The pick-up sound, played from the counter (the coin itself goes at once).
    Platform::SceneObject* CoinSound = nullptr;

    void OnStart() override;
    void OnTriggerBegin(Platform::Collider& other) override;
};
