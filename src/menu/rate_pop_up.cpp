/*
 * Decides in OnCreate, from two saved numbers, whether the window stays up.
 */
#include "menu/rate_pop_up.h"

#include "platform/engine/scene_object.h"
#include "platform/prefs/player_prefs.h"

namespace TorvikGame::Menu {

using Platform::PlayerPrefs;

void RatePopUp::OnCreate() {
    lounch = PlayerPrefs::GetInt(CountKey, 0);
    if (lounch != 0 || PlayerPrefs::GetInt(_firstLaunchPref, 0) == 0) {
        gameObject().SetActive(false);
        return;
    }
    // Under an inactive parent the window is not seen, so the one showing is not used up.
    if (gameObject().activeInHierarchy()) PlayerPrefs::SetInt(CountKey, 1);
}

void RatePopUp::OnDisable() {
    // During destruction the button may be going too, so it is left alone.
    if (GarageMainButton && !gameObject().IsMarkedForDestruction()) GarageMainButton->SetActive(true);
}

void RatePopUp::Close() { gameObject().SetActive(false); }

void RatePopUp::Later() {
    PlayerPrefs::SetInt(CountKey, 0);
    gameObject().SetActive(false);
}

}  // namespace TorvikGame::Menu
