#pragma once
// The rating window. It asks once per install, and not before the player has
// driven: a non-zero "countlounch" hides it at creation, and so does a garage
// that was never returned to from a drive ("IsFirstLaunch" still 0). Shown, it
// writes "countlounch" = 1; "Later" writes 0, so the garage asks again on the
// next return. Whenever the window goes away the garage's main button comes back.
#include <string>

#include "core/pref_keys.h"
#include "platform/engine/component.h"

namespace Platform {
class SceneObject;
}

namespace TorvikGame::Menu {

class RatePopUp : public Platform::Component {
public:
    int lounch = 0;
    const std::string _firstLaunchPref = PrefKeys::IsFirstLaunch;
    Platform::SceneObject* GarageMainButton = nullptr;

    static constexpr const char* CountKey = PrefKeys::RateHidden;

    void OnCreate() override;
    void OnDisable() override;

    void Close();  // rated or declined: not asked again
    void Later();  // asked again on the next garage visit
};

}  // namespace TorvikGame::Menu
