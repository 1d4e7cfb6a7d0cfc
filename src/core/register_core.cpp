/*
 * Binds string names to C++ types and to their methods and fields, so scene data can refer to them
 * by text. RegisterCoreComponents makes one pass: the event hubs come first, then pop-ups and
 * buttons, then the back, pause and quit parts. The compiler checks the member pointers but not
 * the strings, so a string changed here no longer matches data that holds the old one.
 */
#include "core/register_core.h"

#include "core/back_key_handler.h"
#include "core/channel_counts.h"
#include "core/extended_button.h"
#include "core/game_ui_events.h"
#include "core/leave_cancel_button.h"
#include "core/pause_button.h"
#include "core/pop_up.h"
#include "core/pause_window.h"
#include "core/quit_window.h"
#include "core/gameplay_events.h"
#include "core/menu_ui_events.h"
#include "core/scene_events.h"
#include "platform/data/registry.h"

namespace TorvikGame {

// The hubs offer their sends with no payload or an int, so designer-wired
// buttons and animation events can call them.
void RegisterCoreComponents() {
    using Platform::Register;
    using Game::GameplayEvents;
    using Game::GameUIEvents;
    using Menu::MenuUIEvents;
    // Runs ahead of the registrations, so it cannot count on the types below being known yet.
    ShowCoreSubscriberCounts();

    // The name has no namespace prefix, as the class itself sits in the global namespace. Its
    // senders are static, so these are plain function pointers, while QuitWindow's below are
    // pointers to member functions; Operation takes both.
    Register<SceneEvents>("SceneEvents")
        .Operation("SendLoadLevels", &SceneEvents::SendLoadLevels)
        .Operation("SendLoadGarage", &SceneEvents::SendLoadGarage)
        .Operation("SendLoadCity", &SceneEvents::SendLoadCity)
        .Operation("SendAllowSceneActivation", &SceneEvents::SendAllowSceneActivation);

    // A new sender needs its own Operation entry here before a designer can wire it; declaring it
    // in the class is not enough.
    Register<MenuUIEvents>("TorvikGame.Menu.MenuUIEvents")
        .Operation("SendStarChanged", &MenuUIEvents::SendStarChanged)
        .Operation("SendTypeOfRaceButtonClicked", &MenuUIEvents::SendTypeOfRaceButtonClicked)
        .Operation("SendCancelTypeOfRaceButtonClicked", &MenuUIEvents::SendCancelTypeOfRaceButtonClicked)
        .Operation("SendOnChoosingSpecialCar", &MenuUIEvents::SendOnChoosingSpecialCar)
        .Operation("SendOnEndChoosingSpecialCar", &MenuUIEvents::SendOnEndChoosingSpecialCar)
        .Operation("SendOnChoosingCar", &MenuUIEvents::SendOnChoosingCar)
        .Operation("SendOnEndChoosingCar", &MenuUIEvents::SendOnEndChoosingCar)
        .Operation("SendConfirmButtonClicked", &MenuUIEvents::SendConfirmButtonClicked)
        .Operation("SendCancelPurchaseButtonClicked", &MenuUIEvents::SendCancelPurchaseButtonClicked)
        .Operation("SendLevelsWindowButtonClicked", &MenuUIEvents::SendLevelsWindowButtonClicked)
        .Operation("SendCancelLevelsWindowButtonClicked", &MenuUIEvents::SendCancelLevelsWindowButtonClicked)
        .Operation("SendCanvasSelectionButtonClicked", &MenuUIEvents::SendCanvasSelectionButtonClicked)
        .Operation("SendCancelCanvasSelectionButtonClicked", &MenuUIEvents::SendCancelCanvasSelectionButtonClicked)
        .Operation("SendShowCanvasSelection", &MenuUIEvents::SendShowCanvasSelection)
        .Operation("SendHideCanvasSelection", &MenuUIEvents::SendHideCanvasSelection)
        .Operation("SendShowMrec", &MenuUIEvents::SendShowMrec)
        .Operation("SendHideMrec", &MenuUIEvents::SendHideMrec)
        .Operation("SendHideMainCamera", &MenuUIEvents::SendHideMainCamera);

    // The string spells out the namespaces although the using declaration above shortens the C++
    // name; the two spellings are independent.
    Register<GameUIEvents>("TorvikGame.Game.GameUIEvents")
        .Operation("SendLeaveButtonClicked", &GameUIEvents::SendLeaveButtonClicked)
        .Operation("SendCancelLeaveButtonClicked", &GameUIEvents::SendCancelLeaveButtonClicked)
        .Operation("SendRestartButtonClicked", &GameUIEvents::SendRestartButtonClicked)
        .Operation("SendCancelRestartButtonClicked", &GameUIEvents::SendCancelRestartButtonClicked)
        .Operation("SendShowAdBrake", &GameUIEvents::SendShowAdBrake)
        .Operation("SendHideAdBrake", &GameUIEvents::SendHideAdBrake);

    Register<GameplayEvents>("TorvikGame.Game.GameplayEvents")
        .Operation("SendDeathZoneEnter", &GameplayEvents::SendDeathZoneEnter);

    Register<PopUp>("TorvikGame.PopUp")
        .Operation("EnablePopUp", &PopUp::EnablePopUp)
        .Operation("DisablePopUp", &PopUp::DisablePopUp);
    // Base records the link to the platform's button, which this function does not register
    // itself. DisableOnClick is exposed as data, the other two as actions to call.
    Register<ExtendedButton>("TorvikGame.ExtendedButton")
        .Base<Platform::Button>()
        .Field("DisableOnClick", &ExtendedButton::DisableOnClick)
        .Operation("Disable", &ExtendedButton::Disable)
        .Operation("DisableForSeconds", &ExtendedButton::DisableForSeconds);
    Register<Game::PauseButton>("TorvikGame.Game.PauseButton").Operation("ShowPopUp", &Game::PauseButton::ShowPopUp);
    Register<Game::LeaveCancelButton>("TorvikGame.Game.LeaveCancelButton")
        .Operation("HidePopUp", &Game::LeaveCancelButton::HidePopUp);

    // Back, pause and quit.
    Platform::RegisterRecord<BackTarget>("TorvikGame.BackTarget")
        .Field("window", &BackTarget::window)
        .Field("onBack", &BackTarget::onBack);
    // The strings follow the C++ names exactly, leading underscore included, so scene data has to
    // spell _windows the same way.
    Register<BackKeyHandler>("TorvikGame.BackKeyHandler")
        .Field("_windows", &BackKeyHandler::_windows)
        .Field("onNothingOpen", &BackKeyHandler::onNothingOpen)
        .Operation("Back", &BackKeyHandler::Back);
    // The paused value comes from a lambda that calls IsPaused, with no setter given; the fields
    // above hand over a pointer to the member itself.
    Register<PauseWindow>("TorvikGame.PauseWindow")
        .Base<PopUp>()
        .Operation("Pause", &PauseWindow::Pause)
        .Operation("Resume", &PauseWindow::Resume)
        .Operation("Leave", &PauseWindow::Leave)
        .Readable("paused", [](const PauseWindow& w) { return w.IsPaused(); });
    // Ask and Cancel forward to PopUp's enable and disable; Quit ends the application without
    // hiding the window first.
    Register<QuitWindow>("TorvikGame.QuitWindow")
        .Base<PopUp>()
        .Operation("Ask", &QuitWindow::Ask)
        .Operation("Cancel", &QuitWindow::Cancel)
        .Operation("Quit", &QuitWindow::Quit);
}

}  // namespace TorvikGame
