#pragma once
// Judges one career level: the six bay triggers report whether the car stands
// in the bay; standing there scores the attempt by its collisions and saves the
// progress, stars, best time and totals; an optional countdown fails the level.
#include <string>

#include "platform/audio/audio_clip_ref.h"
#include "platform/engine/component.h"

namespace Platform {
class AudioSource;
class MeshRenderer;
class Text;
}  // namespace Platform

class ParkingManager : public Platform::Component {
public:
    // Set by the corner triggers (2, 3, 4, 1) and the front and back triggers.
    bool t1 = false, t2 = false, t3 = false, t0 = false;
    bool tFront = false, tBack = false;

    Platform::SceneObject* FinishMenu = nullptr;
    Platform::SceneObject* TimerCountMen = nullptr;
    Platform::SceneObject* Controller = nullptr;
    Platform::SceneObject* FailedMenu = nullptr;

    // The dollars a first win pays by touches (0, 1, 2, 3); a replay of a won level pays half.
    int CollisionScore0 = 3, CollisionScore1 = 2, CollisionScore2 = 1, CollisionScore3 = 0;

    bool isFinish = false;
    bool FinisheD = false;
    bool Score = false;
    bool canLoadinnn = true;
    float endTime = 0;

    Platform::Text* CountDownText = nullptr;
    Platform::Text* CollistionCountText = nullptr;
    Platform::Text* FinishScoreText = nullptr;
    int CollisionCount = 0;
    Platform::MeshRenderer* ParkRenderer = nullptr;
    Platform::SceneObject* Helper = nullptr;
    Platform::AudioSource* AlarmSound = nullptr;
    Platform::SceneObject* star1 = nullptr;
    Platform::SceneObject* star2 = nullptr;
    Platform::SceneObject* star3 = nullptr;
    Platform::AudioClipRef clipSucces, clipLost;
    Platform::AudioSource* As = nullptr;
    bool timeLimit = false;
    Platform::SceneObject* TimeDownMenu = nullptr;
    Platform::Text* bestTime = nullptr;
    Platform::Text* currentTime = nullptr;
    Platform::Text* _text = nullptr;
    float seconds = 59;
    float minutes = 0;

    // The failed window's touch label follows the count; the finish window's
    // time rows show only on levels with a countdown.
    Platform::Text* FailedTouchText = nullptr;
    Platform::SceneObject* FinishTimeBlock = nullptr;

    // True once the attempt has ended: scored, failed by time or by collisions.
    bool AttemptOver() const { return FinisheD || _timeFailed; }
    bool TimeFailed() const { return _timeFailed; }
    // The car fell into a death zone (off the deck): the attempt failed that way.
    bool FellOff() const { return _fellOff; }
    // The saved level index L ("LevelID", default 0).
    static int LevelIndex();

    // The car (and its trailer) counts as standing below this speed, in m/s (about 1 km/h), and as
    // square to the bay within this many degrees.
    float standingSpeed = 0.28f;
    float squareDegrees = 8.0f;
    // All six flags hold and the car (and trailer) faces the bay square: the bay shows green.
    bool InBay() const;
    // In the bay and standing: the attempt is scored.
    bool Standing() const;

    void OnStart() override;
    void OnUpdate() override;
    void OnPhysicsStep(float step) override;
    void OnDestroy() override;
    // A death zone took the car: the level fails at once, as when the clock runs out.
    void DeathZoneFailure();

private:
    Platform::Sequence SetUp();
    Platform::Sequence Scoring();
    void CountdownStep(float dt);
    void TimeFailure();
    void UpdateBestTime(int level);
    void TintBay(float r, float g, float b);
    void FreezePlayer();
    static void SetActive(Platform::SceneObject* o, bool active);
    static void SetText(Platform::Text* t, const std::string& s);
    bool _timeFailed = false;
    bool _fellOff = false;
};
