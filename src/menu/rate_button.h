#pragma once
// Keeps the number of stars last chosen in the rating window.
#include <string>

#include "core/pref_keys.h"
#include "platform/engine/component.h"

namespace TorvikGame::Menu {

class RateButton : public Platform::Component {
public:
    int _stars = 0;
    const std::string _firstLaunchPref = PrefKeys::IsFirstLaunch;

    void OnStart() override;
    void OnDestroy() override;
    void SetStars(int stars) { _stars = stars; }

private:
    bool _subscribed = false;
};

}  // namespace TorvikGame::Menu
