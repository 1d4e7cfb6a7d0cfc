/*
 * Keeps a collected coin from coming back. A pick-up saves a mark under the coin's own number and
 * raises the shared total, and OnStart removes a coin whose mark is 1.
 */
#include "game/destroy_coin.h"

#include "core/pref_keys.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/physics/collider.h"
#include "platform/prefs/player_prefs.h"

namespace PrefKeys = TorvikGame::PrefKeys;

using Platform::PlayerPrefs;

void DestroyCoin::OnStart() {
    if (Platform::Scene* scene = gameObject().GetScene()) CoinAnim = scene->FindByName("CoinIconAnim");
    const std::string number = std::to_string(MoneyIndex);
    // The key under Num wins when it exists, even if it holds 0; the DNum key is read only without
    // it.
    const std::string key = PlayerPrefs::HasKey(Num + number) ? Num + number : PrefKeys::DNum + number;
    if (PlayerPrefs::GetInt(key, 0) == 1) Platform::Engine::Destroy(&gameObject());
}


void DestroyCoin::OnTriggerBegin(Platform::Collider& other) {
    if (!other.gameObject().CompareTag("Player") || CoinStatus == 1) return;
    Platform::Engine::Destroy(&gameObject());
    if (CoinAnim) {
        anim = CoinAnim->GetComponent<Platform::Animator>();
        if (anim) anim->Play("CoinAnimation");
        if (auto* sound = CoinAnim->GetComponent<Platform::AudioSource>()) sound->Play();
    }
    // A second contact before the object is gone stops at the check above and is not counted.
    CoinStatus = 1;
    // The mark and the total belong together: one without the other would lose a coin or count it
    // twice.
    PlayerPrefs::BeginTransaction();
    PlayerPrefs::SetInt(Num + std::to_string(MoneyIndex), 1);
    CoinCount = PlayerPrefs::AddInt(PrefKeys::AllCoinCount, 1, 0);
    PlayerPrefs::CommitTransaction();
}
