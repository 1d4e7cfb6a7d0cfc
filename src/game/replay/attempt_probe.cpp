#include "game/replay/attempt_probe.h"

#include "game/parking_manager.h"
#include "platform/engine/scene.h"
#include "platform/runtime/input_log.h"

namespace TorvikGame::Game {
namespace {

// The last reading of the running attempt: a fourth touch takes the manager away with it.
struct Seen {
    const Platform::Scene* scene = nullptr;
    int touches = 0;
    float secondsLeft = 0;
};
Seen g_seen;

ParkingManager* Manager(const Platform::Scene* scene) {
    return scene ? scene->FindObjectOfType<ParkingManager>() : nullptr;
}

int StarsFor(int touches) { return touches <= 2 ? 3 - touches : 0; }

}  // namespace

void InstallAttemptProbe() {
    Platform::InputRecorder::Probe probe;
    probe.isAttempt = [](const Platform::Scene* scene) {
        ParkingManager* m = Manager(scene);
        if (!m) return false;
        g_seen = {scene, m->CollisionCount, m->minutes * 60 + m->seconds};
        return true;
    };
    probe.outcome = [](const Platform::Scene* scene) -> std::optional<Platform::AttemptOutcome> {
        ParkingManager* m = Manager(scene);
        if (!m) {
            // Taken by the fourth touch.
            if (g_seen.scene != scene) return std::nullopt;
            return Platform::AttemptOutcome{false, 0, g_seen.touches + 1, g_seen.secondsLeft};
        }
        g_seen = {scene, m->CollisionCount, m->minutes * 60 + m->seconds};
        if (!m->AttemptOver()) return std::nullopt;
        Platform::AttemptOutcome o;
        o.touches = m->CollisionCount;
        o.secondsLeft = m->TimeFailed() ? 0.0f : g_seen.secondsLeft;
        o.stars = m->FinisheD && !m->TimeFailed() ? StarsFor(m->CollisionCount) : 0;
        o.won = o.stars > 0;
        return o;
    };
    Platform::InputRecorder::SetProbe(std::move(probe));
}

}  // namespace TorvikGame::Game
