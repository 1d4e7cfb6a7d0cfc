#include "scenes/scene_transition.h"

#include "platform/anim/animator.h"
#include "platform/app/log.h"
#include "platform/data/scene_manager.h"
#include "scenes/interstitial_offer.h"

namespace TorvikGame::Scenes {

SceneTransition* SceneTransition::s_instance = nullptr;
bool SceneTransition::s_shouldPlayOpeningAnimation = false;
InterstitialOffer* SceneTransition::s_interstitialOffer = nullptr;

void SceneTransition::SwitchScene(SceneEnum scene) {
    SceneTransition* t = s_instance;
    if (!t) return;  // no transition in this scene: nothing to switch from
    // One switch per scene: held loads queue, so a second one (a double tap)
    // would wait for ever and stop every later load behind it.
    if (const auto& under = t->_loadingSceneOperation) {
        if (!under->Failed()) return;
        under->allowSceneActivation = true;  // so the manager drops the failed one
    }
    if (t->_animator) t->_animator->SetTrigger(SceneClosingTrigger);
    t->_closing = t->_animator != nullptr;  // without an animator nothing would ever end the wait
    t->_loadingSceneOperation = Platform::SceneManager::LoadSceneAsync(SceneName(scene));
    t->_loadingSceneOperation->allowSceneActivation = false;
}

void SceneTransition::SwitchSceneQuickly(SceneEnum scene) { Platform::SceneManager::LoadScene(SceneName(scene)); }

void SceneTransition::OnAnimationOver() {
    Platform::Log::Info("ANIMATION IS OVER");
    s_shouldPlayOpeningAnimation = true;
    if (s_instance) s_instance->_closing = false;
    if (s_interstitialOffer) s_interstitialOffer->OfferInterstitial();
    AllowSceneActivation();
}

void SceneTransition::AllowSceneActivation() {
    if (!s_instance || !s_instance->_loadingSceneOperation || s_instance->_closing) return;
    s_instance->_loadingSceneOperation->allowSceneActivation = true;
}

void SceneTransition::OnStart() {
    s_instance = this;
    s_interstitialOffer = GetComponent<InterstitialOffer>();
    _animator = GetComponent<Platform::Animator>();
    if (s_shouldPlayOpeningAnimation) {
        if (_animator) _animator->SetTrigger(SceneOpeningTrigger);
        s_shouldPlayOpeningAnimation = false;
    }
}

void SceneTransition::OnDestroy() {
    // The statics outlive scenes, but never point at a component that is gone.
    if (s_instance != this) return;
    s_instance = nullptr;
    s_interstitialOffer = nullptr;
}

}  // namespace TorvikGame::Scenes
