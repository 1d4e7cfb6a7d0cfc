#pragma once
// What the scene transition asks for when its closing animation is over: an
// interstitial if one is ready. Whoever answers releases the held activation
// (SceneTransition::AllowSceneActivation) when the interstitial is done, or at
// once when there is none. The ad service implements it; the transition knows
// nothing more of ads.

namespace TorvikGame::Scenes {

class InterstitialOffer {
public:
    virtual ~InterstitialOffer() = default;
    virtual void OfferInterstitial() = 0;
};

}  // namespace TorvikGame::Scenes
