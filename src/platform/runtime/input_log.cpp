/*
 * Records the player's input during one attempt, stores it as a compact checksummed file and plays
 * it back step by step. Step is called with each simulation step's input: recording logs it,
 * playback replaces it. AfterFrame asks the probe whether the attempt has an outcome, then hashes
 * the bodies and the result so that a replay can be compared with its recording. The recorder
 * keeps one state for the process, and an attempt begins at the first Step in a scene the probe
 * accepts. The encoder and decoder must change together, since fields have no tags and are known
 * by position alone.
 */
#include "platform/runtime/input_log.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/player_prefs.h"

namespace Platform {
namespace {

constexpr char kMagic[8] = {'T', 'V', 'K', 'I', 'N', 'P', '1', '\n'};
// Recording stops adding steps at this count, 720,000, and decoding refuses a log that claims
// more.
constexpr std::size_t kMaxSteps = 60u * 60u * 200u;  // an hour at 200 steps a second
constexpr std::size_t kMaxText = 1u << 16;
constexpr std::size_t kMaxPrefs = 4096;

// Each byte is xored in before the multiply, so order matters. Passing an earlier result as h
// continues it: hashing A and then B this way equals hashing A and B joined, which BodiesHash and
// WithOutcome rely on.
std::uint64_t Fnv(const std::uint8_t* p, std::size_t n, std::uint64_t h = 1469598103934665603ull) {
    for (std::size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

// Numbers go out lowest byte first by shifting, so the file does not depend on the machine's byte
// order: 0x01020304 becomes 04 03 02 01.
struct Writer {
    std::vector<std::uint8_t> b;
    void U8(std::uint8_t v) { b.push_back(v); }
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
    }
    void U64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
    }
    void F32(float f) {
        // Copies the bits rather than converting the value, so a float comes back exactly.
        std::uint32_t v;
        std::memcpy(&v, &f, 4);
        U32(v);
    }
    void Text(const std::string& s) {
        U32(std::uint32_t(s.size()));
        b.insert(b.end(), s.begin(), s.end());
    }
};

// Reads what Writer wrote, between at and end. A failure sticks: once ok is false, later reads
// return zero or empty text and at stays put, so callers may read several fields and check once.
// The byte vector is only referenced and must outlive the reader.
struct Reader {
    const std::vector<std::uint8_t>& b;
    std::size_t at = 0;
    std::size_t end;
    bool ok = true;
    bool Need(std::size_t n) {
        // Comparing with the bytes left, not with at + n, avoids overflow for a huge n; at never
        // passes end.
        if (!ok || end - at < n) ok = false;
        return ok;
    }
    std::uint8_t U8() { return Need(1) ? b[at++] : 0; }
    std::uint32_t U32() {
        if (!Need(4)) return 0;
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(b[at++]) << (8 * i);
        return v;
    }
    std::uint64_t U64() {
        // The low half needs its own statement: inside one expression the order of the two reads
        // would not be fixed.
        const std::uint64_t lo = U32();
        return lo | (std::uint64_t(U32()) << 32);
    }
    float F32() {
        const std::uint32_t v = U32();
        float f;
        std::memcpy(&f, &v, 4);
        return f;
    }
    std::string Text() {
        const std::uint32_t n = U32();
        // The length is checked before the string is built, so a damaged one cannot cause a large
        // allocation.
        if (n > kMaxText || !Need(n)) {
            ok = false;
            return {};
        }
        std::string s(b.begin() + long(at), b.begin() + long(at + n));
        at += n;
        return s;
    }
};

// A step takes ten bytes: two floats, a flag byte and the camera. Handbrake is bit 0 and reversing
// bit 1, so both together give 3. GetStep reads the same order.
void PutStep(Writer& w, const StepInput& s) {
    w.F32(s.throttle);
    w.F32(s.steering);
    w.U8(std::uint8_t((s.handbrake ? 1 : 0) | (s.reversing ? 2 : 0)));
    w.U8(s.camera);
}

StepInput GetStep(Reader& r) {
    StepInput s;
    s.throttle = r.F32();
    s.steering = r.F32();
    const std::uint8_t flags = r.U8();
    s.handbrake = flags & 1;
    s.reversing = flags & 2;
    // Only the two known bits may be set; a flag byte of 4, for example, fails the reader.
    if (flags & ~3u) r.ok = false;
    s.camera = r.U8();
    return s;
}

// The step as the car takes it: the encoded bytes read straight back.
StepInput Quantized(const StepInput& in) {
    Writer w;
    PutStep(w, in);
    Reader r{w.b, 0, w.b.size()};
    return GetStep(r);
}

}  // namespace

// DecodeInputLog wants this text to match exactly, so a debug build refuses a release build's log,
// and a 32-bit one refuses a 64-bit one's.
std::string SimulationBuild() {
    // Whatever changes the simulation's arithmetic: the simulation's revision, the compiler and the target.
    std::string id = "torvik-sim-1";
#ifdef __VERSION__
    id += std::string(" cc ") + __VERSION__;
#endif
    id += " ptr" + std::to_string(sizeof(void*) * 8);
#if defined(__FAST_MATH__)
    id += " fast-math";
#endif
#ifdef NDEBUG
    id += " release";
#else
    id += " debug";
#endif
    return id;
}

// Layout: magic, build, seed, frame rate, saved values, step count, run count, the runs, then the
// checksum. Counts come before their items so that the decoder can check them first.
std::vector<std::uint8_t> EncodeInputLog(const InputLog& log) {
    Writer w;
    w.b.insert(w.b.end(), std::begin(kMagic), std::end(kMagic));
    w.Text(log.build);
    w.U64(log.seed);
    w.U32(std::uint32_t(log.frameRate));
    w.U32(std::uint32_t(log.prefs.size()));
    for (const auto& [k, v] : log.prefs) {
        w.Text(k);
        w.Text(v);
    }
    w.U32(std::uint32_t(log.steps.size()));
    // Runs of equal steps: a held pedal is one entry.
    std::vector<std::pair<std::uint32_t, StepInput>> runs;
    for (const StepInput& s : log.steps) {
        // Only neighbours are merged, which keeps the order. Steps A A B become (2, A) and (1, B),
        // and 300 equal steps cost 14 bytes.
        if (!runs.empty() && runs.back().second == s) ++runs.back().first;
        else runs.push_back({1u, s});
    }
    w.U32(std::uint32_t(runs.size()));
    for (const auto& [n, s] : runs) {
        w.U32(n);
        PutStep(w, s);
    }
    // Must stay last: it covers all bytes before it, the magic included.
    w.U64(Fnv(w.b.data(), w.b.size()));
    return w.b;
}

// Returns an empty string on success and otherwise the reason. The result is built in a local log,
// so out is unchanged on failure.
std::string DecodeInputLog(const std::vector<std::uint8_t>& bytes, InputLog& out) {
    // At least 16 bytes are needed, which also keeps the subtraction of the checksum's 8 bytes
    // from wrapping round.
    if (bytes.size() < sizeof kMagic + 8 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return "not an input log of this game";
    const std::size_t body = bytes.size() - 8;
    Reader tail{bytes, body, bytes.size()};
    if (tail.U64() != Fnv(bytes.data(), body)) return "the log is damaged (its checksum does not match)";
    // This reader ends where the checksum starts, so no field can run into it.
    Reader r{bytes, sizeof kMagic, body};
    InputLog log;
    log.build = r.Text();
    if (!r.ok) return "the log is damaged (its header is cut short)";
    if (log.build != SimulationBuild())
        return "the log was recorded by another build of the game (\"" + log.build + "\", this is \"" +
               SimulationBuild() + "\")";
    log.seed = r.U64();
    log.frameRate = int(r.U32());
    if (log.frameRate < 10 || log.frameRate > 1000) return "the log's frame rate is outside 10 to 1000";
    const std::uint32_t nPrefs = r.U32();
    if (nPrefs > kMaxPrefs) return "the log holds too many saved values";
    for (std::uint32_t i = 0; i < nPrefs && r.ok; ++i) {
        std::string k = r.Text();
        std::string v = r.Text();
        log.prefs.emplace_back(std::move(k), std::move(v));
    }
    const std::uint32_t nSteps = r.U32();
    const std::uint32_t nRuns = r.U32();
    // Each run holds at least one step, so there cannot be more runs than steps. The limit is
    // checked before the reserve below.
    if (nSteps > kMaxSteps || nRuns > nSteps) return "the log holds too many steps";
    log.steps.reserve(nSteps);
    for (std::uint32_t i = 0; i < nRuns && r.ok; ++i) {
        const std::uint32_t n = r.U32();
        const StepInput s = GetStep(r);
        // Tested against the room left, so no sum can overflow: with 10 steps declared and 7 held,
        // a run of 4 is refused. A failed read yields zero and ends here too.
        if (n == 0 || n > nSteps - log.steps.size()) return "the log is damaged (a run of steps is out of range)";
        log.steps.insert(log.steps.end(), n, s);
    }
    // The runs must end exactly at the checksum; bytes left over count as damage.
    if (!r.ok || r.at != body) return "the log is damaged (its steps are cut short or run on)";
    if (log.steps.size() != nSteps) return "the log is damaged (its step count does not match)";
    out = std::move(log);
    return {};
}

std::string ReadInputLog(const std::string& path, InputLog& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot read the input log '" + path + "'";
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() > (64u << 20)) return "the input log '" + path + "' is too large";
    const std::string why = DecodeInputLog(bytes, out);
    return why.empty() ? why : "input log '" + path + "': " + why;
}

namespace {

// The simulated bodies (pose and motion, exact bits); the player's car's pose apart.
std::uint64_t BodiesHash(const Scene* scene, float carPose[7]) {
    // Hashes are chained from object to object, so the visiting order is part of the result.
    // Without a scene the start value comes back. Bodies that are disabled or inactive are left
    // out.
    std::uint64_t h = 1469598103934665603ull;
    auto bytes = [&](const void* p, std::size_t n) { h = Fnv(static_cast<const std::uint8_t*>(p), n, h); };
    if (!scene) return h;
    scene->ForEachObject([&](SceneObject& o) {
        const auto* rb = o.GetComponent<RigidBody>();
        if (!rb || !rb->IsActiveAndEnabled()) return;
        const std::string path = o.Path();
        // The terminating zero is hashed as well, marking where the path ends and the pose begins.
        bytes(path.data(), path.size() + 1);
        // The simulated pose, not the one drawn between steps.
        const Vec3 p = rb->SimulatedPosition();
        const Quat q = rb->SimulatedRotation();
        const Vec3 v = rb->velocity(), w = rb->angularVelocity();
        bytes(&p, sizeof p);
        bytes(&q, sizeof q);
        bytes(&v, sizeof v);
        bytes(&w, sizeof w);
        // carPose keeps its former values when no active body has the tag; with several, the last
        // one visited wins.
        if (carPose && o.CompareTag("Player")) {
            for (int i = 0; i < 3; ++i) carPose[i] = p[i];
            for (int i = 0; i < 4; ++i) carPose[3 + i] = q[i];
        }
    });
    return h;
}

std::uint64_t WithOutcome(std::uint64_t h, const AttemptOutcome& outcome) {
    auto bytes = [&](const void* p, std::size_t n) { h = Fnv(static_cast<const std::uint8_t*>(p), n, h); };
    // Copied to a fixed width so that the four bytes hashed below do not depend on the fields' own
    // types.
    const std::int32_t won = outcome.won, stars = outcome.stars, touches = outcome.touches;
    bytes(&won, 4);
    bytes(&stars, 4);
    bytes(&touches, 4);
    // The level's clock runs per frame, so a replay's frames may leave it a frame's fraction
    // apart; it counts in hundredths, as the outcome line shows it.
    const long long hundredths = std::llround(double(outcome.secondsLeft) * 100.0);
    // 12.341 and 12.344 seconds both count as 1234, but 12.346 counts as 1235, so a small
    // difference across a rounding edge still changes the hash.
    bytes(&hundredths, sizeof hundredths);
    return h;
}

}  // namespace

// Hashes the bodies as they stand at the call, whereas AfterFrame uses those saved by the last
// Step; the two differ if anything moved in between.
std::uint64_t AttemptHash(const Scene* scene, const AttemptOutcome& outcome) {
    return WithOutcome(BodiesHash(scene, nullptr), outcome);
}

namespace InputRecorder {
namespace {

enum class Mode { Off, Record, Play };

// StartRecording and StartPlayback fill this by position, so mode, probe, path and log must stay
// the first four members, in this order.
struct State {
    Mode mode = Mode::Off;
    Probe probe;
    std::string path;
    InputLog log;
    const Scene* attemptScene = nullptr;
    bool inAttempt = false;
    bool ended = false;
    std::size_t next = 0;   // playback: the next logged step
    std::size_t extra = 0;  // playback: steps run past the log's end
    std::optional<AttemptOutcome> outcome;
    std::string hash;
    // The bodies as the attempt's last step found them: what the game does after it
    // (freezing the car between steps) is not part of the attempt.
    std::uint64_t bodies = 0;
    // Position in 0 to 2, rotation in 3 to 6.
    float carPose[7] = {};
    std::vector<CarPose> track;  // recording: the car every kTrackEvery steps
};

State& S() {
    static State s;
    return s;
}

// Recording starts afresh with each attempt scene, so an earlier attempt's steps are dropped,
// while build, seed and frame rate stay from StartRecording. Playback leaves the log alone and
// only rewinds to its first step.
void Begin(const Scene* scene) {
    State& s = S();
    s.attemptScene = scene;
    s.inAttempt = true;
    s.ended = false;
    s.outcome.reset();
    if (s.mode == Mode::Record) {
        s.log.steps.clear();
        s.track.clear();
        s.log.prefs.clear();
        // The saved values are taken at the attempt's first step, as they stood when play began.
        // Keys that start with kUnloggedPrefix are left out.
        for (auto& kv : PlayerPrefs::Snapshot())
            if (kv.first.rfind(kUnloggedPrefix, 0) != 0) s.log.prefs.push_back(std::move(kv));
    }
    s.next = 0;
    s.extra = 0;
}

}  // namespace

void SetProbe(Probe probe) { S().probe = std::move(probe); }

void StartRecording(const std::string& path, std::uint64_t seed, int frameRate) {
    State& s = S();
    // The new state is built in full before it replaces the old one, so the probe can be moved
    // across while all else is reset.
    s = State{Mode::Record, std::move(s.probe), path};
    s.log.build = SimulationBuild();
    s.log.seed = seed;
    s.log.frameRate = frameRate;
}

// Only the steps are fed back by this recorder. Applying the log's seed, frame rate and saved
// values is left to the caller.
void StartPlayback(InputLog log) {
    State& s = S();
    s = State{Mode::Play, std::move(s.probe), {}, std::move(log)};
}

// The probe survives, but the outcome and hash are cleared, so read LastOutcome and LastHashText
// first. HostSession::End calls this.
void Stop() {
    Probe keep = std::move(S().probe);
    S() = State{};
    S().probe = std::move(keep);
}

bool Playing() { return S().mode == Mode::Play; }
bool Recording() { return S().mode == Mode::Record; }

// May rewrite the caller's input, so the simulation must use the value left in it. Outside an
// attempt, and after its end, the input passes through untouched.
void Step(const Scene* scene, StepInput& in) {
    State& s = S();
    if (s.mode == Mode::Off) return;
    // An attempt is tied to its scene's address; a different scene makes the probe decide again.
    if (!s.inAttempt || s.attemptScene != scene) {
        if (!s.probe.isAttempt || !s.probe.isAttempt(scene)) return;
        if (s.mode == Mode::Play && s.inAttempt) return;  // the log's attempt is played once
        Begin(scene);
    }
    if (s.ended) return;
    // Taken on every step because the outcome is only seen after the frame, when the game may have
    // moved the bodies.
    s.bodies = BodiesHash(scene, s.carPose);
    if (s.mode == Mode::Record) {
        // The count is read before this step is added, so poses fall on steps 0, kTrackEvery,
        // twice kTrackEvery and so on.
        if (s.log.steps.size() % kTrackEvery == 0 && s.log.steps.size() < kMaxSteps) {
            CarPose pose;
            for (int i = 0; i < 3; ++i) pose.position[i] = s.carPose[i];
            for (int i = 0; i < 4; ++i) pose.rotation[i] = s.carPose[3 + i];
            s.track.push_back(pose);
        }
        in = Quantized(in);
        if (s.log.steps.size() < kMaxSteps) s.log.steps.push_back(in);
    } else if (s.next < s.log.steps.size()) {
        in = s.log.steps[s.next++];
    } else {
        in = StepInput{};
        // Past the log's end the car gets default input, and this count lets PlaybackDone give up
        // on an attempt that never finishes.
        ++s.extra;
    }
}

// Does its work once per attempt: it returns until the probe reports an outcome, and from then on
// ended stops it.
void AfterFrame(const Scene* scene) {
    State& s = S();
    if (s.mode == Mode::Off || !s.inAttempt || s.ended || scene != s.attemptScene || !s.probe.outcome) return;
    const std::optional<AttemptOutcome> o = s.probe.outcome(scene);
    if (!o) return;
    s.ended = true;
    s.outcome = o;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(WithOutcome(s.bodies, *o)));
    s.hash = buf;
    // Called before the return below, so a recording without a path still hands over its log and
    // track.
    if (s.mode == Mode::Record && s.probe.keep) s.probe.keep(s.log, *o, s.track);
    if (s.mode == Mode::Record && s.path.empty()) return;
    std::printf("attempt: %s, %d star(s), %d touch(es), %.2f s left, %zu steps\n", o->won ? "parked" : "failed",
                o->stars, o->touches, double(o->secondsLeft), s.mode == Mode::Record ? s.log.steps.size() : s.next);
    // The player's car to the bit, for comparing a replay with its recording.
    const float* c = s.carPose;
    // Hexadecimal floats show the exact value, with no decimal rounding: 0.5 prints as 0x1p-1.
    std::printf("attempt car pose: %a %a %a %a %a %a %a\n", double(c[0]), double(c[1]), double(c[2]), double(c[3]),
                double(c[4]), double(c[5]), double(c[6]));
    std::printf("attempt hash: %s\n", buf);
    std::fflush(stdout);
    if (s.mode == Mode::Record && !s.path.empty()) {
        const std::vector<std::uint8_t> bytes = EncodeInputLog(s.log);
        const std::string tmp = s.path + ".part";
        {
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
            if (!out.flush()) std::fprintf(stderr, "torvik-parking: --record cannot write '%s'\n", s.path.c_str());
        }
        std::rename(tmp.c_str(), s.path.c_str());
    }
}

// True once the attempt has an outcome, or after the 601st step beyond the log's end.
bool PlaybackDone() {
    const State& s = S();
    return s.mode == Mode::Play && (s.ended || s.extra > 600);
}

// The index of the coming step, counted from zero: after three logged or replayed steps it is 3.
// It stops rising when the recording is full or the played log is used up, and is -1 outside an
// attempt.
long long AttemptStep() {
    const State& s = S();
    if (s.mode == Mode::Off || !s.inAttempt || s.ended) return -1;
    return static_cast<long long>(s.mode == Mode::Record ? s.log.steps.size() : s.next);
}

// Empty until AfterFrame has seen the attempt end, and emptied again when the next attempt begins.
std::optional<AttemptOutcome> LastOutcome() { return S().outcome; }
std::string LastHashText() { return S().hash; }

}  // namespace InputRecorder
}  // namespace Platform
