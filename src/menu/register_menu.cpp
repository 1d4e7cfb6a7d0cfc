/*
 * Publishes the garage's components to the data registry, giving each type, field and operation
 * the name that data uses for it. RegisterMenuComponents runs five group functions, one for each
 * part of the garage. Two field traits above them cover the car record and the rig's axis record,
 * and pass the reading on to the registry by type. The strings are a contract with the data and
 * must stay as they are when a member is renamed.
 */
#include "menu/register_menu.h"

#include <string>

#include "menu/arrow_camera_move.h"
#include "menu/buy_button.h"
#include "menu/buy_car_button.h"
#include "menu/camera_drag.h"
#include "menu/camera_move.h"
#include "menu/canvas_selection.h"
#include "menu/car_info.h"
#include "menu/car_selection.h"
#include "menu/color_picker.h"
#include "menu/drag_camera.h"
#include "menu/levels_window/level_gui.h"
#include "menu/levels_window/levels_window.h"
#include "menu/link_button.h"
#include "menu/lock.h"
#include "menu/main_camera.h"
#include "menu/menu_camera_movement.h"
#include "menu/object_rotation.h"
#include "menu/orbit_camera.h"
#include "menu/play_button.h"
#include "menu/purchase_confirmation.h"
#include "menu/rate_button.h"
#include "menu/rate_pop_up.h"
#include "menu/star.h"
#include "menu/type_of_race_window.h"
#include "menu/wallet.h"
#include "platform/camera/free_look_cam.h"
#include "platform/data/registry.h"
#include "platform/render/components/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "platform/engine/transform.h"

namespace Platform {
// A car record must name its template and may not cost less than nothing;
// the fault names the record's JSON path.
template <> struct FieldTraits<TorvikGame::Menu::CarData> {
    // The registry finds the record's field list by its type, so CarData must have been registered
    // by the time a car list is read.
    static void Read(const DataNode& n, TorvikGame::Menu::CarData& out, LoadContext& ctx) {
        Registry::ReadRecord(std::type_index(typeid(TorvikGame::Menu::CarData)), &out, n, ctx);
        // Both checks come after ReadRecord because they look at the filled-in record; before it
        // they would see only the defaults.
        if (!out.Prefab) n.Fail("a car record needs a Prefab (the path of its car template)");
        // A price of 0 is accepted, so a car can be free; -1 is refused with "Price -1 is below
        // zero".
        if (out.Price < 0) n.Fail("Price " + std::to_string(out.Price) + " is below zero");
    }
};
template <> struct FieldTraits<FreeLookCam::Axis> {
    // Adds no checks of its own. It lets an axis be read as a nested record wherever a field has
    // this type, as the rig's xAxis and yAxis do.
    static void Read(const DataNode& n, FreeLookCam::Axis& out, LoadContext& ctx) {
        Registry::ReadRecord(std::type_index(typeid(FreeLookCam::Axis)), &out, n, ctx);
    }
};
}  // namespace Platform

namespace TorvikGame::Menu {

namespace {

// The car stand: the cars, the lock over one not yet owned, its label.
void RegisterCarBrowser() {
    using Platform::Register;
    using Platform::RegisterRecord;
    // This supplies the field list that the CarData trait above asks for; a new member of the
    // record is not read from data until it is named here.
    RegisterRecord<CarData>("TorvikGame.Menu.CarData").Field("Prefab", &CarData::Prefab).Field("Price", &CarData::Price);
    Register<CarSelection>("TorvikGame.Menu.CarSelection")
        .Field("_carsTransform", &CarSelection::_carsTransform)
        .Field("_carsDataPath", &CarSelection::_carsDataPath)
        .Field("_carsData", &CarSelection::_carsData)
        .Operation("SelectLeft", &CarSelection::SelectLeft)
        .Operation("SelectRight", &CarSelection::SelectRight)
        .Operation("UnlockOfferCar", &CarSelection::UnlockOfferCar)
        .Operation("UnlockSpecialCar", &CarSelection::UnlockSpecialCar)
        .Operation("UpdateIndex", &CarSelection::UpdateIndex);
    // The leading :: picks the type from the global namespace, and its data name accordingly has
    // no TorvikGame.Menu prefix.
    Register<::Lock>("Lock")
        .Field("_specialCarActivated", &::Lock::_specialCarActivated)
        .Field("_specialCarDeactivated", &::Lock::_specialCarDeactivated)
        .Operation("Activate", &::Lock::Activate)
        .Operation("Disable", &::Lock::Disable)
        .Operation("ActivateSpecialCar", &::Lock::ActivateSpecialCar)
        .Operation("DisableSpecialCar", &::Lock::DisableSpecialCar);
    // These fields can be set from data only under the exact names given, leading underscore
    // included.
    Register<CarInfo>("TorvikGame.Menu.CarInfo")
        .Field("_carSelection", &CarInfo::_carSelection)
        .Field("_nameText", &CarInfo::_nameText)
        .Field("_priceText", &CarInfo::_priceText)
        .Field("_indexText", &CarInfo::_indexText)
        .Field("_offerButton", &CarInfo::_offerButton)
        .Field("_specialButton", &CarInfo::_specialButton);
}

// Buying: the buy buttons, the wallet and the confirmation window.
void RegisterPurchases() {
    using Platform::Register;
    using Platform::RegisterRecord;
    Register<BuyButton>("TorvikGame.Menu.BuyButton")
        .Field("_purchaseSuccessful", &BuyButton::_purchaseSuccessful)
        .Field("_purchaseFailed", &BuyButton::_purchaseFailed)
        .Operation("RewardedBuy", &BuyButton::RewardedBuy);
    // Base links this type to the BuyButton registration just above. RewardedBuy is named again so
    // that the operation is bound through BuyCarButton itself.
    Register<BuyCarButton>("TorvikGame.Menu.BuyCarButton")
        .Base<BuyButton>()
        .Field("_carSelection", &BuyCarButton::_carSelection)
        .Operation("RewardedBuy", &BuyCarButton::RewardedBuy);
    // Only the text and window members are published here; the balance is not a field of this
    // registration, so a scene cannot set it through this component.
    Register<Wallet>("TorvikGame.Menu.Wallet")
        .Field("_balanceText", &Wallet::_balanceText)
        .Field("_refusalWindow", &Wallet::_refusalWindow)
        .Field("_refusalTitle", &Wallet::_refusalTitle)
        .Field("_refusalText", &Wallet::_refusalText)
        .Operation("CloseRefusal", &Wallet::CloseRefusal);
    // The pending callback is left out because it exists only while a question is open. Confirm
    // and Cancel are operations as well as event handlers, and both routes end in Answer.
    Register<PurchaseConfirmation>("TorvikGame.Menu.PurchaseConfirmation")
        .Base<PopUp>()
        .Field("_carSelection", &PurchaseConfirmation::_carSelection)
        .Field("_titleText", &PurchaseConfirmation::_titleText)
        .Field("_priceText", &PurchaseConfirmation::_priceText)
        .Field("_balanceText", &PurchaseConfirmation::_balanceText)
        .Operation("Confirm", &PurchaseConfirmation::Confirm)
        .Operation("Cancel", &PurchaseConfirmation::Cancel);
}

// The way into a race: play, the race type, the level list.
void RegisterRaceWindows() {
    using Platform::Register;
    using Platform::RegisterRecord;
    using namespace LevelsWindow;
    // Activate and Disable are the same methods that the car-choosing events call. _button is not
    // listed, since OnStart looks it up on the object and would overwrite a value from data.
    Register<PlayButton>("TorvikGame.Menu.PlayButton")
        .Base<PopUp>()
        .Operation("ShowTypeOfRace", &PlayButton::ShowTypeOfRace)
        .Operation("Activate", &PlayButton::Activate)
        .Operation("Disable", &PlayButton::Disable);
    // Publishes the progress field together with the operation SetCareerProgress, so both can be
    // reached by name.
    Register<TypeOfRaceWindow>("TorvikGame.Menu.TypeOfRaceWindow")
        .Base<PopUp>()
        .Field("_levelsProgress", &TypeOfRaceWindow::_levelsProgress)
        .Operation("ShowLevelsWindow", &TypeOfRaceWindow::ShowLevelsWindow)
        .Operation("SetCareerProgress", &TypeOfRaceWindow::SetCareerProgress);
    // CheckMenuScene checks these four sprite names and repeats the field names in its messages,
    // so a fifth picture needs a line in both places.
    RegisterRecord<LevelGUIData>("TorvikGame.Menu.LevelsWindow.LevelGUIData")
        .Field("defaultForeground", &LevelGUIData::defaultForeground)
        .Field("lockedForeground", &LevelGUIData::lockedForeground)
        .Field("activeStar", &LevelGUIData::activeStar)
        .Field("disabledStar", &LevelGUIData::disabledStar);
    // No range is enforced on level here. CheckMenuScene is where a number outside the career is
    // reported, and it reads the same level and _levelGUIData members.
    Register<LevelGUI>("TorvikGame.Menu.LevelsWindow.LevelGUI")
        .Field("_levelGUIData", &LevelGUI::_levelGUIData)
        .Field("_foreground", &LevelGUI::_foreground)
        .Field("_levelText", &LevelGUI::_levelText)
        .Field("_stars", &LevelGUI::_stars)
        .Field("_replay", &LevelGUI::_replay)
        .Field("level", &LevelGUI::level)
        .Field("state", &LevelGUI::state)
        .Operation("Click", &LevelGUI::Click)
        .Operation("Replay", &LevelGUI::Replay);
    // The namespace and the class share a name, and the using directive above makes both visible.
    // The bare name would be ambiguous, so the path is spelled out from Menu.
    Register<Menu::LevelsWindow::LevelsWindow>("TorvikGame.Menu.LevelsWindow.LevelsWindow")
        .Base<PopUp>()
        .Field("_levels", &Menu::LevelsWindow::LevelsWindow::_levels);
    // Adds no fields or operations of its own; the registration gives the type a name and its
    // PopUp base.
    Register<CanvasSelection::CanvasSelection>("TorvikGame.Menu.CanvasSelection.CanvasSelection").Base<PopUp>();
    // The operation keeps the method's name, but Enable deactivates the object, so binding it to a
    // control hides the camera.
    Register<MainCamera::MainCamera>("TorvikGame.Menu.MainCamera.MainCamera")
        .Operation("Enable", &MainCamera::MainCamera::Enable);
}

// Rating the game and the links out.
void RegisterRating() {
    using Platform::Register;
    using Platform::RegisterRecord;
    // lounch is not offered to data, because OnCreate replaces it with the saved count.
    // GarageMainButton may be left unset: OnDisable tests it before use.
    Register<RatePopUp>("TorvikGame.Menu.RatePopUp")
        .Field("GarageMainButton", &RatePopUp::GarageMainButton)
        .Operation("Close", &RatePopUp::Close)
        .Operation("Later", &RatePopUp::Later);
    // The two pictures are checked by CheckMenuScene like those of a level tile, but _starNumber
    // is not checked there.
    Register<Star>("TorvikGame.Menu.Star")
        .Field("_defaultStar", &Star::_defaultStar)
        .Field("_activeStar", &Star::_activeStar)
        .Field("_starNumber", &Star::_starNumber)
        .Operation("SetDefaultState", &Star::SetDefaultState)
        .Operation("SetActiveState", &Star::SetActiveState)
        .Operation("SendNumber", &Star::SendNumber);
    // The star count is not a field: it starts at 0 and changes through SetStars, either by this
    // operation or by OnStarChanged.
    Register<RateButton>("TorvikGame.Menu.RateButton").Operation("SetStars", &RateButton::SetStars);
    // _link is the only setting; Open and OpenRatePage are published as separate operations, so a
    // button has to name the one it means.
    Register<LinkButton>("TorvikGame.Menu.LinkButton")
        .Field("_link", &LinkButton::_link)
        .Operation("Open", &LinkButton::Open)
        .Operation("OpenRatePage", &LinkButton::OpenRatePage);
}

// The garage's cameras and the paint picker.
void RegisterGarageCameras() {
    using Platform::Register;
    using Platform::RegisterRecord;
    // The free-look rig is a host facility; the garage is its only user, so it is registered here.
    RegisterRecord<Platform::FreeLookCam::Axis>("Platform.FreeLookCam.Axis")
        .Field("inputAxisName", &Platform::FreeLookCam::Axis::inputAxisName)
        .Field("inputValue", &Platform::FreeLookCam::Axis::inputValue)
        .Field("value", &Platform::FreeLookCam::Axis::value)
        .Field("maxSpeed", &Platform::FreeLookCam::Axis::maxSpeed);
    // An inputAxisName given in data lasts only until OrbitCamera::OnStart clears it, if that
    // component sits on the same object.
    Register<Platform::FreeLookCam>("Platform.FreeLookCam")
        .Field("lookAt", &Platform::FreeLookCam::lookAt)
        .Field("xAxis", &Platform::FreeLookCam::xAxis)
        .Field("yAxis", &Platform::FreeLookCam::yAxis)
        .Field("radius", &Platform::FreeLookCam::radius)
        .Field("topPitch", &Platform::FreeLookCam::topPitch)
        .Field("heightOffset", &Platform::FreeLookCam::heightOffset);
    // The two dividers must not be zero, because MobileInput divides by them. A larger one slows
    // the camera: a movement of 100 gives 2 with 50 and 1 with 100. The rig itself is not a field,
    // since OnCreate finds it on the object.
    Register<OrbitCamera>("TorvikGame.Menu.OrbitCamera")
        .Field("_xPosition", &OrbitCamera::_xPosition)
        .Field("_yPosition", &OrbitCamera::_yPosition)
        .Field("_xMobileSpeedDivider", &OrbitCamera::_xMobileSpeedDivider)
        .Field("_yMobileSpeedDivider", &OrbitCamera::_yMobileSpeedDivider)
        .Field("_validate", &OrbitCamera::_validate);
    // The angles are called _xAngle and _yAngle here but _angleX and _angleY in ObjectRotation, so
    // settings cannot be copied between the two unchanged.
    Register<CameraDrag>("TorvikGame.Menu.CameraDrag")
        .Field("_carTransform", &CameraDrag::_carTransform)
        .Field("_rotationSpeed", &CameraDrag::_rotationSpeed)
        .Field("_xAngle", &CameraDrag::_xAngle)
        .Field("_yAngle", &CameraDrag::_yAngle)
        .Field("_radius", &CameraDrag::_radius)
        .Field("_maxY", &CameraDrag::_maxY)
        .Field("_minY", &CameraDrag::_minY)
        .Operation("SetAngles", &CameraDrag::SetAngles);
    // _maxY is given as a positive number and negated in use: 60 means a lowest pitch of -60,
    // while _minY is the upper end. A _radius outside 1..10 is pulled into that range by the first
    // drag, so 15 becomes 10.
    Register<ObjectRotation>("TorvikGame.Menu.ObjectRotation")
        .Field("_rotationSpeed", &ObjectRotation::_rotationSpeed)
        .Field("_camera", &ObjectRotation::_camera)
        .Field("_angleY", &ObjectRotation::_angleY)
        .Field("_angleX", &ObjectRotation::_angleX)
        .Field("_radius", &ObjectRotation::_radius)
        .Field("_maxY", &ObjectRotation::_maxY)
        .Field("_minY", &ObjectRotation::_minY);
    // _sensitivity defaults to 0, which multiplies each turn away, so data must set it for a drag
    // to rotate anything. The start and drag positions are worked out at run time and are not
    // published.
    Register<MenuCameraMovement>("TorvikGame.Menu.MenuCameraMovement")
        .Field("_target", &MenuCameraMovement::_target)
        .Field("_distance", &MenuCameraMovement::_distance)
        .Field("_sensitivity", &MenuCameraMovement::_sensitivity);
    // These names have no leading underscore, unlike those of the other garage cameras, and the
    // type name has no prefix; data has to follow both spellings.
    Register<CameraMove>("CameraMove")
        .Field("target", &CameraMove::target)
        .Field("distance", &CameraMove::distance)
        .Field("cameraSpeed", &CameraMove::cameraSpeed)
        .Field("xSpeed", &CameraMove::xSpeed)
        .Field("ySpeed", &CameraMove::ySpeed)
        .Field("pinchSpeed", &CameraMove::pinchSpeed)
        .Field("yMinLimit", &CameraMove::yMinLimit)
        .Field("yMaxLimit", &CameraMove::yMaxLimit)
        .Field("xLimMin", &CameraMove::xLimMin)
        .Field("xLimMax", &CameraMove::xLimMax)
        .Field("minDistance", &CameraMove::minDistance)
        .Field("maxDistance", &CameraMove::maxDistance)
        .Field("canDrag", &CameraMove::canDrag)
        .Field("isGarage", &CameraMove::isGarage)
        .Field("newXValue", &CameraMove::newXValue)
        .Field("yOffset", &CameraMove::yOffset);
    Register<DragCamera>("DragCamera").Field("cm", &DragCamera::cm).Operation("EnableDrag", &DragCamera::EnableDrag);
    // Field names are capitalized here just as the members are, and data must match that.
    Register<ArrowCameraMove>("ArrowCameraMove")
        .Field("Cameras", &ArrowCameraMove::Cameras)
        .Field("LeftArrow", &ArrowCameraMove::LeftArrow)
        .Field("RightArrow", &ArrowCameraMove::RightArrow)
        .Operation("MoveLeft", &ArrowCameraMove::MoveLeft)
        .Operation("MoveRight", &ArrowCameraMove::MoveRight);
    // Like the other types registered without a prefix, this one is found in data by its bare
    // name.
    Register<ColorPicker>("ColorPicker").Field("Colors", &ColorPicker::Colors).Operation("SetColor", &ColorPicker::SetColor);
}

}  // namespace

// Must run before data that uses these names is loaded. BuyCarButton and its BuyButton base are
// registered in one group, base first, so reordering the groups does not separate them. A new
// group function takes effect only once it is called here. CarLoad is not included:
// RegisterCarLoad has to be called separately.
void RegisterMenuComponents() {
    RegisterCarBrowser();
    RegisterPurchases();
    RegisterRaceWindows();
    RegisterRating();
    RegisterGarageCameras();
}

}  // namespace TorvikGame::Menu
