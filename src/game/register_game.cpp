/*
 * Enters the level-play components in the platform's registry under text names, with the members
 * and methods that can be reached by name, and checks career level data for mistakes. Registration
 * ties a string to a member pointer, so a lookup sees the strings here and not the C++
 * identifiers. CheckLevelData walks a scene and appends a message for each broken rule to the
 * caller's list; it repairs nothing and does not stop at the first mistake. Some of its rules
 * guard what the play code takes for granted, such as corner numbers from 1 to 4.
 */
#include "game/register_game.h"

#include "game/arrow_pointer.h"
#include "game/car_flip.h"
#include "game/checkpoint_manager.h"
#include "game/checkpoint_trigger.h"
#include "game/coin_rotate.h"
#include "game/collidable_object.h"
#include "game/collision_item.h"
#include "game/collision_item_car.h"
#include "game/counter_city_coin.h"
#include "game/death_zone_collision.h"
#include "game/destroy_coin.h"
#include "game/failed_level_stats_pop_up.h"
#include "game/finish.h"
#include "game/finished_level_stats_pop_up.h"
#include "game/leave_level_popup.h"
#include "game/level_status_pop_up.h"
#include "game/next_level_button.h"
#include "game/parking_manager.h"
#include "game/parking_trigger.h"
#include "game/success.h"
#include "game/timer.h"
#include "game/trailer.h"
#include "game/trailer_camera.h"
#include "game/trailer_hitch.h"
#include "game/trigger_front_back.h"
#include "game/ui_pulse.h"
#include "game/way_arrow.h"
#include "platform/audio/audio_source.h"
#include "platform/data/registry.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/components/light.h"
#include "platform/render/components/mesh_renderer.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "platform/vehicle/camera_manager.h"
#include "platform/vehicle/indicator_lights.h"
#include "platform/engine/scene.h"
#include "platform/ui/weak_field.h"

namespace TorvikGame::Game {

// Some names are plain and others carry the TorvikGame.Game prefix. To the compiler both are just
// strings, so a misspelt one still builds, and renaming a C++ member leaves its registered name as
// it was unless the string is changed too.
void RegisterLevelComponents() {
    using Platform::Register;
    // State such as the six bay flags, CollisionCount and FinisheD gets no registered name here.
    // Neither do standingSpeed and squareDegrees, whose starting values stand in the class itself.
    Register<ParkingManager>("ParkingManager")
        .Field("FinishMenu", &ParkingManager::FinishMenu)
        .Field("TimerCountMen", &ParkingManager::TimerCountMen)
        .Field("Controller", &ParkingManager::Controller)
        .Field("FailedMenu", &ParkingManager::FailedMenu)
        .Field("CollisionScore0", &ParkingManager::CollisionScore0)
        .Field("CollisionScore1", &ParkingManager::CollisionScore1)
        .Field("CollisionScore2", &ParkingManager::CollisionScore2)
        .Field("CollisionScore3", &ParkingManager::CollisionScore3)
        .Field("canLoadinnn", &ParkingManager::canLoadinnn)
        .Field("CountDownText", &ParkingManager::CountDownText)
        .Field("CollistionCountText", &ParkingManager::CollistionCountText)
        .Field("FinishScoreText", &ParkingManager::FinishScoreText)
        .Field("ParkRenderer", &ParkingManager::ParkRenderer)
        .Field("Helper", &ParkingManager::Helper)
        .Field("AlarmSound", &ParkingManager::AlarmSound)
        .Field("star1", &ParkingManager::star1)
        .Field("star2", &ParkingManager::star2)
        .Field("star3", &ParkingManager::star3)
        .Field("clipSucces", &ParkingManager::clipSucces)
        .Field("clipLost", &ParkingManager::clipLost)
        .Field("timeLimit", &ParkingManager::timeLimit)
        .Field("TimeDownMenu", &ParkingManager::TimeDownMenu)
        .Field("bestTime", &ParkingManager::bestTime)
        .Field("currentTime", &ParkingManager::currentTime)
        .Field("_text", &ParkingManager::_text)
        .Field("seconds", &ParkingManager::seconds)
        .Field("minutes", &ParkingManager::minutes)
        .Field("FailedTouchText", &ParkingManager::FailedTouchText)
        .Field("FinishTimeBlock", &ParkingManager::FinishTimeBlock);
    // tNum picks the flag that ParkingTrigger::Set writes. tManager is a weak reference, so a bay
    // that outlives its manager finds null there and does nothing.
    Register<ParkingTrigger>("ParkingTrigger").Field("tNum", &ParkingTrigger::tNum).Field("tManager", &ParkingTrigger::tManager);
    Register<TriggerFrontBack>("TriggerFrontBack")
        .Field("manager", &TriggerFrontBack::manager)
        .Field("triggerType", &TriggerFrontBack::triggerType);
    Register<CollisionItem>("CollisionItem");
    // Base links this entry to CollisionItem, whose own entry names no fields, so the two alarm
    // members are all that this pair of registrations exposes.
    Register<CollisionItemCar>("CollisionItemCar")
        .Base<CollisionItem>()
        .Field("AlarmLights", &CollisionItemCar::AlarmLights)
        .Field("AlarmDelay", &CollisionItemCar::AlarmDelay);
    // Operation pairs a name with a method instead of a data member, so these four are actions to
    // call and not values to set.
    Register<Success>("Success")
        .Field("LoadingTXT", &Success::LoadingTXT)
        .Field("garageName", &Success::garageName)
        .Operation("Continue", &Success::Continue)
        .Operation("Retry", &Success::Retry)
        .Operation("Exit", &Success::Exit)
        .Operation("ActiveHelper", &Success::ActiveHelper);
    Register<Finish>("TorvikGame.Game.Finish").Field("_finishWindow", &Finish::_finishWindow);
    Register<DeathZoneCollision>("DeathZoneCollision");
    Register<FailedLevelStatsPopUp>("FailedLevelStatsPopUp")
        .Field("_timeText", &FailedLevelStatsPopUp::_timeText)
        .Field("_timeRelatedText", &FailedLevelStatsPopUp::_timeRelatedText)
        .Field("_timeFrame", &FailedLevelStatsPopUp::_timeFrame)
        .Field("_touchText", &FailedLevelStatsPopUp::_touchText)
        .Field("_touchRelatedText", &FailedLevelStatsPopUp::_touchRelatedText)
        .Field("_touchFrame", &FailedLevelStatsPopUp::_touchFrame)
        .Field("_reasonText", &FailedLevelStatsPopUp::_reasonText);
    Register<FinishedLevelStatsPopUp>("FinishedLevelStatsPopUp");
    Register<LevelStatusPopUp>("LevelStatusPopUp");
    Register<NextLevelButton>("NextLevelButton").Operation("IncreaseLevelIndex", &NextLevelButton::IncreaseLevelIndex);
    Register<LeaveLevelPopup>("TorvikGame.Game.LeaveLevelPopup").Base<PopUp>();
    Register<CollidableObject>("TorvikGame.Game.CollidableObject").Field("_sounds", &CollidableObject::_sounds);
    // Readable takes a function of the const object instead of a member pointer: the value is
    // computed from Overturned(), 1 when it holds and 0 when not, and there is no field behind it
    // to write.
    Register<CarFlip>("TorvikGame.Game.CarFlip")
        .Field("_flipMagnitude", &CarFlip::_flipMagnitude)
        .Field("_flipButton", &CarFlip::_flipButton)
        .Operation("Flip", &CarFlip::Flip)
        .Readable("overturned", [](const CarFlip& c) { return c.Overturned() ? 1 : 0; });
    Register<CheckpointManager>("CheckpointManager")
        .Field("currentCheckpoint", &CheckpointManager::currentCheckpoint)
        .Field("checkpoints", &CheckpointManager::checkpoints)
        .Operation("NextCheckpoint", &CheckpointManager::NextCheckpoint);
    Register<CheckpointTrigger>("CheckpointTrigger").Field("manager", &CheckpointTrigger::manager);
    Register<Trailer>("Trailer")
        .Field("Wheel_Colliders", &Trailer::Wheel_Colliders)
        .Field("Wheel_Transforms", &Trailer::Wheel_Transforms)
        .Field("centerOfMass", &Trailer::centerOfMass)
        .Operation("SetActive", &Trailer::SetActive);
    Register<TrailerHitch>("TrailerHitch")
        .Field("trailer", &TrailerHitch::trailer)
        .Field("joint", &TrailerHitch::joint)
        .Field("checkpoints", &TrailerHitch::checkpoints);
    Register<TrailerCamera>("TrailerCamera")
        .Field("cameraIndex", &TrailerCamera::cameraIndex)
        .Field("helpArrow", &TrailerCamera::helpArrow)
        .Field("checkPoints", &TrailerCamera::checkPoints);
    Register<Timer>("Timer").Field("timerLabel", &Timer::timerLabel);
    Register<ArrowPointer>("ArrowPointer")
        .Field("Amp", &ArrowPointer::Amp)
        .Field("Freq", &ArrowPointer::Freq);
    Register<DestroyCoin>("DestroyCoin")
        .Field("MoneyIndex", &DestroyCoin::MoneyIndex)
        .Field("CoinAnim", &DestroyCoin::CoinAnim);
    Register<CounterCityCoin>("CounterCityCoin")
        .Field("ScoreCoinCityText", &CounterCityCoin::ScoreCoinCityText)
        .Field("AllCoins", &CounterCityCoin::AllCoins);
    Register<CoinRotate>("CoinRotate")
        .Field("rotate", &CoinRotate::rotate)
        .Field("rotationSpeed", &CoinRotate::rotationSpeed)
        .Field("collectEffect", &CoinRotate::collectEffect)
        .Operation("Collect", &CoinRotate::Collect);
    Register<UiPulse>("UiPulse");
    // The three readables go through const getters and all yield double: the bool from Shown()
    // becomes 1.0 or 0.0, and the angle and distance are converted by a cast.
    Register<WayArrow>("TorvikGame.Game.WayArrow")
        .Field("arrow", &WayArrow::arrow)
        .Field("distanceText", &WayArrow::distanceText)
        .Field("edgeX", &WayArrow::edgeX)
        .Field("edgeTop", &WayArrow::edgeTop)
        .Field("edgeBottom", &WayArrow::edgeBottom)
        .Field("cornerX", &WayArrow::cornerX)
        .Field("cornerLow", &WayArrow::cornerLow)
        .Field("cornerHigh", &WayArrow::cornerHigh)
        .Field("aimHeight", &WayArrow::aimHeight)
        .Readable("shown", [](const WayArrow& a) { return a.Shown() ? 1.0 : 0.0; })
        .Readable("angle", [](const WayArrow& a) { return double(a.Angle()); })
        .Readable("distance", [](const WayArrow& a) { return double(a.Distance()); });
}

namespace {

// Matching by registered name lets a check recognise a component without including its class
// header, as is done for LevelsSetup below.
bool IsNamed(const Platform::Component& c, std::string_view shortName) {
    // A component with no registry entry gives null here and counts as no match.
    const Platform::TypeInfo* t = Platform::Registry::Of(c);
    return t && t->shortName == shortName;
}

}  // namespace

// The list is not cleared first, so one list can gather the mistakes of several files. The file
// name serves both as the prefix of each message and as the test for whether the level-file rule
// applies.
void CheckLevelData(const Platform::Scene& scene, const std::string& file, std::vector<std::string>& errors) {
    auto fail = [&](const Platform::SceneObject& o, const std::string& what) {
        errors.push_back(file + ": object '" + o.Path() + "': " + what);
    };
    // A level file: its first child is the car's start, a plain marker.
    if (file.find("Prefabs/Levels/Level") != std::string::npos)
        for (const auto& root : scene.Roots()) {
            // The first child must exist and have neither components nor children. The test for an
            // empty list has to come first, since front() on an empty list is undefined. Order
            // matters too: a root whose first child has a component fails even if a bare marker
            // stands second.
            const auto& kids = root->Children();
            if (kids.empty() || !kids.front()->Components().empty() || !kids.front()->Children().empty())
                fail(*root, "a level needs its start marker (an empty object) as first child");
        }
    // These rules run whatever the file is called, and one object can give several messages: a
    // manager with minutes -1 and seconds -5 gives two.
    scene.ForEachObject([&](Platform::SceneObject& o) {
        for (const auto& c : o.Components()) {
            if (IsNamed(*c, "LevelsSetup")) {
                // Levels held as children of a LevelsSetup object get a looser test than level
                // files: one child of any kind is enough, and whether the first is a bare marker
                // is not looked at.
                for (const auto& level : o.Children())
                    if (level->Children().empty())
                        fail(*level, "a level needs its start marker as first child");
            }
            // ParkingTrigger::Set silently ignores other numbers. A corner numbered 5 instead of 4
            // would never raise t3, and the bay needs all six flags to count as filled.
            if (auto* t = dynamic_cast<ParkingTrigger*>(c.get()); t && (t->tNum < 1 || t->tNum > 4))
                fail(o, "ParkingTrigger tNum is " + std::to_string(t->tNum) + ", a bay corner is 1 to 4");
            if (auto* m = dynamic_cast<ParkingManager*>(c.get())) {
                // Minutes and seconds are checked one by one, not as a sum: 1 minute and -10
                // seconds is refused although 50 seconds would remain. Zero passes, and timeLimit
                // is not consulted, so levels without a countdown are checked as well.
                if (m->minutes < 0) fail(o, "ParkingManager minutes is negative: a countdown counts down from 0 or more");
                if (m->seconds < 0) fail(o, "ParkingManager seconds is negative: a countdown counts down from 0 or more");
            }
        }
    });
}

}  // namespace TorvikGame::Game
