#pragma once
// The one road between scenes: a closing animation, a background load held
// back, an interstitial offer when the animation is over, then the new scene,
// which plays the opening animation.
#include <memory>

#include "platform/engine/component.h"
#include "scenes/scene_enum.h"

namespace Platform {
class Animator;
class AsyncOperation;
}  // namespace Platform

namespace TorvikGame::Scenes {

class InterstitialOffer;

class SceneTransition : public Platform::Component {
public:
    static constexpr const char* SceneClosingTrigger = "SceneClosing";
    static constexpr const char* SceneOpeningTrigger = "SceneOpening";

    static void SwitchScene(SceneEnum scene);
    static void SwitchSceneQuickly(SceneEnum scene);
    void OnAnimationOver();
    void AllowSceneActivation();

    void OnStart() override;
    void OnDestroy() override;

    std::shared_ptr<Platform::AsyncOperation> _loadingSceneOperation;

    static SceneTransition* s_instance;
    static bool s_shouldPlayOpeningAnimation;
    static InterstitialOffer* s_interstitialOffer;  // on the same object, if any

    // Designer-wired entry points (a wired event passes the scene as its number).
    void SwitchSceneByNumber(int scene) { SwitchScene(static_cast<SceneEnum>(scene)); }
    void SwitchSceneQuicklyByNumber(int scene) { SwitchSceneQuickly(static_cast<SceneEnum>(scene)); }

private:
    Platform::Animator* _animator = nullptr;
    // Set while the closing animation of a switch plays: the ad service's early
    // releases (a failed interstitial load) must not cut the curtain short.
    bool _closing = false;
};

}  // namespace TorvikGame::Scenes
