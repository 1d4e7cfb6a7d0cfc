/*
 * Tells the input recorder when a parking attempt runs and how it ended, and keeps the best won
 * drive of a level in the player preferences. Of the three callbacks, isAttempt and outcome read
 * the ParkingManager and leave their last reading in g_seen, while keep stores a win that beats
 * the saved one. When a recorded attempt starts in a new scene, the saved drive is loaded to put a
 * ghost beside the car. A saved drive is text: the scores, the input log in hex and, if it fits,
 * the car's track.
 */
#include "game/replay/attempt_probe.h"

#include "game/parking_manager.h"
#include "game/replay/ghost_car.h"
#include "game/replay/replay_view.h"
#include <cmath>
#include <cstring>
#include <cstdio>
#include <sstream>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/prefs/player_prefs.h"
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

// Touches 0, 1 and 2 give 3, 2 and 1 stars. From 3 on there are none, and outcome then reports the
// attempt as not won, so it is not kept.
int StarsFor(int touches) { return touches <= 2 ? 3 - touches : 0; }

// Applied to the raw bytes of the log and of the track separately. Hex doubles them: 32768 bytes
// become 65536 characters.
constexpr std::size_t kMaxKeptBytes = 32 * 1024;  // a log past this (a very long drive) is not kept

std::string Key(int level) { return std::string(Platform::InputRecorder::kUnloggedPrefix) + std::to_string(level); }

std::string Hex(const std::vector<std::uint8_t>& b) {
    static const char* d = "0123456789abcdef";
    std::string s;
    s.reserve(b.size() * 2);
    for (std::uint8_t c : b) {
        // The high half goes first, as Unhex expects: byte 63 is written as 3f and read back as 3
        // * 16 + 15.
        s += d[c >> 4];
        s += d[c & 15];
    }
    return s;
}

std::vector<std::uint8_t> TrackBytes(const std::vector<Platform::CarPose>& track) {
    std::vector<std::uint8_t> b(track.size() * sizeof(Platform::CarPose));
    // Poses are copied as they lie in memory, so CarPose must stay trivially copyable, and
    // changing its layout changes how stored tracks read.
    if (!b.empty()) std::memcpy(b.data(), track.data(), b.size());
    return b;
}

// Takes only what Hex writes: an even length and lowercase digits. After a bad digit, out still
// holds the bytes decoded so far, so use it only when the result is true.
bool Unhex(const std::string& s, std::vector<std::uint8_t>& out) {
    if (s.size() % 2) return false;
    out.clear();
    auto v = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; };
    for (std::size_t i = 0; i < s.size(); i += 2) {
        const int hi = v(s[i]), lo = v(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(std::uint8_t(hi * 16 + lo));
    }
    return true;
}

}  // namespace

void KeepAttemptIfBest(int level, const Platform::InputLog& log,
                       const Platform::AttemptOutcome& o, const std::vector<Platform::CarPose>& track) {
    if (!o.won) return;
    // Time left becomes whole hundredths, 12.34 s being 1234, so Better compares integers.
    KeptAttempt now{o.stars, std::llround(double(o.secondsLeft) * 100.0), log.steps.size(),
                    Platform::EncodeInputLog(log), {}};
    if (now.log.size() > kMaxKeptBytes) return;
    // The track only draws the ghost: a drive too long for it keeps its log without one.
    const std::vector<std::uint8_t> trackBytes =
        track.size() * sizeof(Platform::CarPose) <= kMaxKeptBytes ? TrackBytes(track) : std::vector<std::uint8_t>{};
    Platform::PlayerPrefs::BeginTransaction();
    KeptAttempt old;
    if (!LoadKeptAttempt(level, old) || Better(now, old)) {
        std::ostringstream text;
        text << now.stars << ' ' << now.hundredthsLeft << ' ' << now.steps << ' ' << Hex(now.log);
        if (!trackBytes.empty()) text << ' ' << Hex(trackBytes);
        Platform::PlayerPrefs::SetString(Key(level), text.str());
    }
    Platform::PlayerPrefs::CommitTransaction();
}

bool Better(const KeptAttempt& a, const KeptAttempt& b) {
    // More stars win, then more time left, then fewer steps. A full tie gives false, so the older
    // drive stays.
    if (a.stars != b.stars) return a.stars > b.stars;
    if (a.hundredthsLeft != b.hundredthsLeft) return a.hundredthsLeft > b.hundredthsLeft;
    return a.steps < b.steps;
}

// A level with nothing saved reads as an empty string and fails at the first number. The caller's
// out is written only on success.
bool LoadKeptAttempt(int level, KeptAttempt& out) {
    std::istringstream in(Platform::PlayerPrefs::GetString(Key(level), ""));
    KeptAttempt k;
    std::string hex;
    if (!(in >> k.stars >> k.hundredthsLeft >> k.steps >> hex) || !Unhex(hex, k.log)) return false;
    Platform::InputLog decoded;
    // One damaged or from another build is as good as none: the next win replaces it.
    if (!Platform::DecodeInputLog(k.log, decoded).empty()) return false;
    // The ghost's track, when there is one: a damaged one is only no ghost.
    std::string trackHex;
    std::vector<std::uint8_t> trackBytes;
    // The steps limit the number of poses: if kTrackEvery were 10, 95 steps would allow 9 + 1 =
    // 10.
    if (in >> trackHex && Unhex(trackHex, trackBytes) && trackBytes.size() % sizeof(Platform::CarPose) == 0 &&
        trackBytes.size() / sizeof(Platform::CarPose) <= k.steps / Platform::kTrackEvery + 1) {
        k.track.resize(trackBytes.size() / sizeof(Platform::CarPose));
        if (!trackBytes.empty()) std::memcpy(k.track.data(), trackBytes.data(), trackBytes.size());
        for (const Platform::CarPose& p : k.track)
            for (float v : p.position)
                if (!std::isfinite(v)) k.track.clear();
    }
    out = std::move(k);
    return true;
}

static void SpawnGhost(const Platform::Scene* scene) {
    Platform::Scene* live = Platform::Engine::ActiveScene();
    if (live != scene || !GhostCar::Enabled()) return;
    KeptAttempt best;
    if (!LoadKeptAttempt(ParkingManager::LevelIndex(), best) || best.track.empty()) return;
    const std::vector<Platform::SceneObject*> cars = live->FindWithTag("Player");
    if (cars.empty()) return;
    GhostCar::Spawn(*live, *cars.front(), std::move(best.track));
}

// The finish window's way to watch the level's best drive again.
static void OfferReplay(const Platform::Scene* scene) {
    Platform::Scene* live = Platform::Engine::ActiveScene();
    if (live != scene) return;
    Platform::SceneObject& offer = live->CreateRoot("ReplayOffer");
    offer.tag = GhostCar::ReplayTag;
    offer.AddComponent<ReplayOffer>();
}

void InstallAttemptProbe() {
    Platform::InputRecorder::Probe probe;
    probe.isAttempt = [](const Platform::Scene* scene) {
        ParkingManager* m = Manager(scene);
        if (!m) return false;
        // A new attempt: the level's kept best drives beside it (asked once, at the attempt's first step).
        if (Platform::InputRecorder::Recording() && g_seen.scene != scene) {
            SpawnGhost(scene);
            OfferReplay(scene);
        }
        // This must follow the test above, which needs the previous scene to tell a new attempt. A
        // clock at 1 minute 30 is stored as 90 seconds.
        g_seen = {scene, m->CollisionCount, m->minutes * 60 + m->seconds};
        return true;
    };
    probe.outcome = [](const Platform::Scene* scene) -> std::optional<Platform::AttemptOutcome> {
        ParkingManager* m = Manager(scene);
        if (!m) {
            // Taken by the fourth touch.
            if (g_seen.scene != scene) return std::nullopt;
            // The last touch came after the last reading, hence the + 1: 3 seen touches are
            // reported as 4.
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
    probe.keep = [](const Platform::InputLog& log, const Platform::AttemptOutcome& o,
                    const std::vector<Platform::CarPose>& track) {
        // The level is read when keep runs, so the saved index must still be that of the level
        // just driven.
        KeepAttemptIfBest(ParkingManager::LevelIndex(), log, o, track);
    };
    Platform::InputRecorder::SetProbe(std::move(probe));
}

}  // namespace TorvikGame::Game
