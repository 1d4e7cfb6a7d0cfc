#pragma once
// Advert requests that do not go through a direct reference to the ad service.
#include "core/channel.h"
#include "platform/engine/component.h"

namespace TorvikGame::Ads {

class AdsEvents : public Platform::Component {
public:
    static Channel<> OnShowInterstitial;

    static void SendShowInterstitial();
};

}  // namespace TorvikGame::Ads
