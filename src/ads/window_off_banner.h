#pragma once
// For windows shown without the banner: each time its object is activated it
// hides the banner. Nothing shows the banner again when the window closes.
#include "platform/engine/component.h"

namespace TorvikGame::Ads {

class WindowOffBanner : public Platform::Component {
public:
    void OnEnable() override;
};

}  // namespace TorvikGame::Ads
