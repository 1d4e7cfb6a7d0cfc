/*
 * Judges one parking attempt and saves its result. On each update the manager checks whether the
 * car is in the bay and standing, and if so starts Scoring; the countdown runs separately on
 * physics steps and is held while isFinish is set. An attempt ends here either in Scoring, which
 * sets FinisheD, or in TimeFailure, which sets _timeFailed, and either flag stops further judging.
 * Obstacles raise CollisionCount from outside, and Scoring turns that count into money and stars.
 */
#include "game/parking_manager.h"

#include <cmath>
#include <string>

#include "core/pref_keys.h"
#include "core/gameplay_events.h"
#include "game/level_text.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/components/mesh_renderer.h"
#include "platform/ui/text.h"

namespace PrefKeys = TorvikGame::PrefKeys;

using Platform::PlayerPrefs;
namespace LevelText = TorvikGame::LevelText;
using Platform::Time;

namespace {

// The totals only grow, and stop at the top of the range instead of wrapping.
void AddInt(const std::string& key, int amount) { PlayerPrefs::AddInt(key, amount, 0); }

}  // namespace

// Zero-based; without a saved level this is 0, the first one.
int ParkingManager::LevelIndex() { return PlayerPrefs::GetInt(PrefKeys::LevelId, 0); }

void ParkingManager::SetActive(Platform::SceneObject* o, bool active) {
    if (o) o->SetActive(active);
}

void ParkingManager::SetText(Platform::Text* t, const std::string& s) {
    if (t) t->SetText(s);
}

void ParkingManager::OnStart() {
    TorvikGame::Game::GameplayEvents::OnDeathZoneEnter.Subscribe(this, &ParkingManager::DeathZoneFailure);
    StartSequence(SetUp());
}

void ParkingManager::OnDestroy() {
    // CollisionItem can destroy the manager while the scene runs on, so the event must not keep a
    // handler to a dead object.
    TorvikGame::Game::GameplayEvents::OnDeathZoneEnter.Unsubscribe(this, &ParkingManager::DeathZoneFailure);
}

void ParkingManager::DeathZoneFailure() {
    // The subscription lasts until OnDestroy, so the event can still arrive when the attempt is
    // over or the manager is disabled.
    if (_timeFailed || FinisheD || !IsActiveAndEnabled()) return;
    // Set before TimeFailure shows FailedMenu, so that a window asking for the reason as it opens
    // finds it in place.
    _fellOff = true;
    TimeFailure();
}

Platform::Sequence ParkingManager::SetUp() {
    SetActive(TimeDownMenu, timeLimit);
    endTime = static_cast<float>(Time::time());
    SetText(CountDownText, "0");
    As = &gameObject().AddComponent<Platform::AudioSource>();
    As->spatialBlend = 0;
    As->playOnAwake = false;
    As->loop = false;
    co_await Platform::WaitSeconds(0.03);
}

void ParkingManager::TintBay(float r, float g, float b) {
    if (!ParkRenderer) return;
    // The fill keeps its own translucency; only its colour changes.
    if (Platform::Material* m = ParkRenderer->MaterialAt(0)) m->SetColor(glm::vec4(r, g, b, m->Color().a));
}

namespace {
// The bodies judged in the bay: the car and its trailer, where there is one.
template <class F>
void ForEachJudged(Platform::Scene* scene, F&& f) {
    if (!scene) return;
    // Inactive objects and those without a body of their own are passed over. If none is left, f
    // is not called, and InBay and Standing keep their starting value of true.
    for (const char* tag : {"Player", "Trailer"})
        for (Platform::SceneObject* o : scene->FindWithTag(tag))
            if (o->activeInHierarchy())
                if (auto* body = o->GetComponent<Platform::RigidBody>()) f(*o, *body);
}
}  // namespace

bool ParkingManager::InBay() const {
    // All six have to be set before the angle is even looked at.
    if (!(t0 && t1 && t2 && t3 && tFront && tBack)) return false;
    // The bay's front is its +z; the manager sits in the bay.
    const Platform::SceneObject* bay = gameObject().Parent() ? gameObject().Parent() : &gameObject();
    glm::vec3 f = bay->GetTransform().Forward();
    // Only the heading counts, so a slope does not spoil the angle. A direction that is nearly
    // vertical has no heading left, and normalizing it would divide by almost zero, hence the
    // length checks.
    f.y = 0;
    if (glm::length(f) < 1e-4f) return false;
    f = glm::normalize(f);
    // Comparing cosines avoids working out the angle. With squareDegrees at 10 the limit is about
    // 0.985: a car 8 degrees off gives 0.990 and passes, one 12 degrees off gives 0.978 and fails.
    // A car parked backwards gives about -1 and fails too.
    const float cosMax = std::cos(glm::radians(squareDegrees));
    bool square = true;
    ForEachJudged(gameObject().GetScene(), [&](Platform::SceneObject& o, Platform::RigidBody&) {
        glm::vec3 c = o.GetTransform().Forward();
        c.y = 0;
        if (glm::length(c) < 1e-4f || glm::dot(glm::normalize(c), f) < cosMax) square = false;
    });
    return square;
}

bool ParkingManager::Standing() const {
    bool still = true;
    ForEachJudged(gameObject().GetScene(), [&](Platform::SceneObject&, Platform::RigidBody& b) {
        // One moving body is enough to fail, and a speed equal to standingSpeed still counts as
        // moving.
        if (b.speed() >= standingSpeed) still = false;
    });
    return still;
}

void ParkingManager::OnUpdate() {
    if (FinisheD || _timeFailed) return;
    const float now = static_cast<float>(Time::time());
    const bool inBay = InBay();
    // In the lines: green at once, so the player sees the car is in and only has to stop.
    TintBay(inBay ? 0.f : 1.f, 1, inBay ? 0.f : 1.f);
    if (inBay && Standing()) {
        // Started again on each update that finds the car standing in the bay; the checks after
        // the wait in Scoring let only one of these sequences score.
        StartSequence(Scoring());
        isFinish = true;
        if (canLoadinnn) {
            SetActive(TimerCountMen, true);
            if (CountDownText) CountDownText->gameObject().SetActive(true);
        }
        const float left = std::trunc(endTime - now);
        SetText(CountDownText, std::to_string(static_cast<int>(left < 0 ? 0 : left)));
    } else {
        isFinish = false;
        SetActive(TimerCountMen, false);
        endTime = now;
        SetText(CountDownText, "0");
    }
}

// The countdown runs on the physics clock, so a drive ends with the same time left at any frame
// rate and in its replay; it stands still while the car stands in the bay waiting to be scored.
void ParkingManager::OnPhysicsStep(float step) {
    // isFinish comes from the latest OnUpdate, so the clock resumes once an update finds the car
    // moving or out of the bay.
    if (FinisheD || _timeFailed || isFinish || !timeLimit) return;
    CountdownStep(step);
}

void ParkingManager::CountdownStep(float dt) {
    // The subtraction may end slightly below zero; the text still reads "00", and the next step
    // borrows from the minutes.
    if (seconds > 0) {
        seconds -= dt;
        SetText(_text, LevelText::Clock(minutes, seconds));
    } else {
        // Borrowing a minute takes a step of its own, without subtracting dt: 2 minutes and 0
        // seconds become 1 and 59, and the label follows on the next step.
        seconds = 59;
        if (minutes >= 1) {
            minutes -= 1;
        } else {
            minutes = 0;
            seconds = 0;
            SetText(_text, "0:00");
        }
    }
    // Checked after both branches, so a clock that runs out in the subtraction fails in the same
    // step. With a minute left, 1 and 0, it goes on.
    if (minutes <= 0 && seconds <= 0) TimeFailure();
}

// Applied once: the manager stops judging and its per-frame step ends with it.
void ParkingManager::TimeFailure() {
    // Both the countdown and the death zone lead here, and a scored attempt must not turn into a
    // failed one.
    if (_timeFailed || FinisheD) return;
    _timeFailed = true;
    if (As && clipLost) {
        As->clip = clipLost;
        As->Play();
    }
    SetActive(FailedMenu, true);
    AddInt(PrefKeys::TotalFailed, 1);
    SetActive(TimerCountMen, false);
    if (CountDownText) CountDownText->gameObject().SetActive(false);
    SetActive(Controller, false);
    SetEnabled(false);
    SetText(_text, "00:00");
    FreezePlayer();
}

void ParkingManager::FreezePlayer() {
    Platform::Scene* scene = gameObject().GetScene();
    if (!scene) return;
    // Stops at the first tagged object that has a body; a trailer under its own tag is not
    // touched.
    for (Platform::SceneObject* o : scene->FindWithTag("Player"))
        if (auto* body = o->GetComponent<Platform::RigidBody>()) {
            body->SetKinematic(true);
            return;
        }
}

Platform::Sequence ParkingManager::Scoring() {
    co_await Platform::WaitSeconds(0);
    // Things may have changed since the start: a car that moved off has cleared isFinish, the
    // attempt may have failed, or an earlier sequence may have scored already.
    if (!isFinish || Score || _timeFailed) co_return;
    FinisheD = true;
    Score = true;
    // The level's result is one transaction: another copy of the game on the
    // same store adds its own, and a crash keeps all of it or none.
    PlayerPrefs::BeginTransaction();
    const int level = LevelIndex();
    const std::string l = std::to_string(level);
    // Read before the next line writes the mark, or a first completion would look like a replay.
    const bool replay = PlayerPrefs::GetInt(PrefKeys::Completed + l, 0) == 1;
    PlayerPrefs::SetInt(PrefKeys::Completed + l, 1);

    struct Row {
        int score;
        Platform::SceneObject* star;
        int stars;
        bool success;
    };
    Row row{};
    bool known = true;
    // Fewer touches pay in a better row: none gives three stars, one gives two, two give one.
    // Three touches give no star and the losing sound, yet the level still counts as completed.
    switch (CollisionCount) {
        case 0: row = {CollisionScore0, star3, 3, true}; break;
        case 1: row = {CollisionScore1, star2, 2, true}; break;
        case 2: row = {CollisionScore2, star1, 1, true}; break;
        case 3: row = {CollisionScore3, nullptr, 0, false}; break;
        default: known = false;
    }
    if (known) {
        // Whole-number halving drops the remainder: 75 becomes 37. LevelXp below gets the halved
        // score as well.
        if (replay) row.score /= 2;
        AddInt(PrefKeys::Coins, row.score);
        SetText(FinishScoreText, row.score > 0 ? "Earned $" + std::to_string(row.score) + (replay ? " (replay)" : "")
                                               : std::string(replay ? "Replay: nothing earned" : "Nothing earned"));
        if (row.stars > 0) {
            SetActive(row.star, true);
            PlayerPrefs::SetInt(PrefKeys::Star + l, row.stars);
        }
        const Platform::AudioClipRef& clip = row.success ? clipSucces : clipLost;
        if (As && clip) {
            As->clip = clip;
            As->Play();
        }
        // Has to come before the saved time is read back, so that a new record shows at once.
        UpdateBestTime(level);
        AddInt(PrefKeys::LevelXp, row.score);
        const float ms = PlayerPrefs::GetFloat(PrefKeys::Minutes + l, 0),
                    ss = PlayerPrefs::GetFloat(PrefKeys::Seconds + l, 0);
        // Whole seconds, as on the running clock.
        SetText(bestTime, "Best Time : " + LevelText::Clock(ms, ss));
        SetText(currentTime, "CurrentTime : " + LevelText::Clock(minutes, seconds));
        FreezePlayer();
    }
    AddInt(PrefKeys::TotalPassed, 1);
    // Only the level at the edge of the saved progress moves it on: with LevelNum at 5, finishing
    // index 4 makes it 6, while replaying index 2 changes nothing.
    if (level + 1 == PlayerPrefs::GetInt(PrefKeys::LevelNum, 0)) {
        AddInt(PrefKeys::LevelNum, 1);
        AddInt(PrefKeys::PassedLevels, 1);
    }
    PlayerPrefs::CommitTransaction();
    SetActive(FinishTimeBlock, timeLimit);
    SetActive(FinishMenu, true);
    SetActive(TimerCountMen, false);
    if (CountDownText) CountDownText->gameObject().SetActive(false);
    SetActive(Controller, false);
}

void ParkingManager::UpdateBestTime(int level) {
    const std::string l = std::to_string(level);
    const float ms = PlayerPrefs::GetFloat(PrefKeys::Minutes + l, 0);
    const float ss = PlayerPrefs::GetFloat(PrefKeys::Seconds + l, 0);
    // The times are what was left on the clock, so more is better. Against a saved 1:20, 1:35
    // replaces the seconds, 2:05 replaces both parts below, and 0:50 changes nothing.
    if (ms == minutes && ss != seconds && ss < seconds) PlayerPrefs::SetFloat(PrefKeys::Seconds + l, seconds);
    if (ms < minutes) {
        PlayerPrefs::SetFloat(PrefKeys::Minutes + l, minutes);
        PlayerPrefs::SetFloat(PrefKeys::Seconds + l, seconds);
    }
}
