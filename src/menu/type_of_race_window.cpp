/*
 * Opens and closes the window through menu events and keeps the career progress in the preferences
 * in step with the completed levels. OnCreate ties the popup's opening and closing to two events,
 * and OnDestroy removes both ties. Closing by any button goes through the cancel event, so other
 * listeners hear of it too.
 */
#include "menu/type_of_race_window.h"

#include <fmt/format.h>

#include <string>

#include "core/career_levels.h"
#include "core/menu_ui_events.h"
#include "platform/engine/scene_object.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/text.h"

namespace TorvikGame::Menu {

using Platform::PlayerPrefs;

void TypeOfRaceWindow::OnCreate() {
    MenuUIEvents::OnTypeOfRaceButtonClicked.Subscribe<&TypeOfRaceWindow::EnablePopUp>(this);
    MenuUIEvents::OnCancelTypeOfRaceButtonClicked.Subscribe<&TypeOfRaceWindow::DisablePopUp>(this);
    _created = true;
}

void TypeOfRaceWindow::OnDestroy() {
    MenuUIEvents::OnTypeOfRaceButtonClicked.Unsubscribe<&TypeOfRaceWindow::EnablePopUp>(this);
    MenuUIEvents::OnCancelTypeOfRaceButtonClicked.Unsubscribe<&TypeOfRaceWindow::DisablePopUp>(this);
}

void TypeOfRaceWindow::OnStart() {
    GetLevelsProgress();
    SetCareerProgress();
    DisablePopUp();
}

void TypeOfRaceWindow::OnEnable() {
    GetLevelsProgress();
    SetCareerProgress();
}

void TypeOfRaceWindow::OnDisable() {
    // Not while the scene is being taken down: the play button may be gone already.
    if (_created && !gameObject().IsMarkedForDestruction()) MenuUIEvents::SendCancelTypeOfRaceButtonClicked();
}

void TypeOfRaceWindow::ShowLevelsWindow() {
    // The list is asked for first; the cancel event then closes this window through its own
    // subscription.
    MenuUIEvents::SendLevelsWindowButtonClicked();
    MenuUIEvents::SendCancelTypeOfRaceButtonClicked();
}

int TypeOfRaceWindow::GetLevelsProgress() {
    const int levels = CareerLevels::Count();
    const int stored = PlayerPrefs::GetInt(LevelsInProgressKey, 1, 1, levels + 1);
    if (_levelsProgress) _levelsProgress->SetText(fmt::format(ParkingTemplate, stored - 1, levels));
    return stored - 1;
}

void TypeOfRaceWindow::SetCareerProgress() {
    // Counts completed levels from 0 up to the first gap and stores that count plus one. With
    // levels 0, 1 and 2 completed, the check for 3 fails after n has reached 4, so 4 is stored and
    // the label later shows 3.
    int n = 0;
    bool completed = true;
    while (completed) {
        completed = PlayerPrefs::HasKey(CompletedKey + std::to_string(n));
        ++n;
    }
    PlayerPrefs::SetInt(LevelsInProgressKey, n);
}

}  // namespace TorvikGame::Menu
