/*
 * Gathers injected input events and turns them into per-frame state that the static getters read.
 * Key, mouse, scroll and touch injections queue in pending until BeginFrame, which clears the last
 * frame's edges, applies the queue in order and then derives the mouse delta, the touch list and
 * the smoothed axes. Controller values and injected axes skip the queue and count at once. Presses
 * are also flagged for the physics step, and EndPhysicsStep clears those flags apart from the
 * frame's own. Blocking acts in the getters, so the state underneath keeps advancing.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <map>
#include <unordered_map>
#include <optional>
#include <set>

#include "platform/app/log.h"
#include "platform/input/axis_ramp.h"
#include "platform/input/key_names.h"

namespace Platform {
namespace {

constexpr float kMouseAxisPerPixel = 0.1f;
constexpr float kScrollAxisPerNotch = 0.1f;
constexpr float kStickDeadZone = 0.15f;

struct ButtonState {
    bool held = false, down = false, up = false;
    bool downInStep = false;  // went down since the last physics step ended
    // Only a change counts, so a repeated press while held sets no second edge. A press and
    // release within one frame leave held false with down and up both true.
    void Apply(bool pressed) {
        if (pressed && !held) held = down = downInStep = true;
        else if (!pressed && held) {
            held = false;
            up = true;
        }
    }
};

// One injected event, applied at the next input step in the order it came.
struct PendingEvent {
    // The Inject methods fill these fields by position, so a new or moved field must be matched in
    // each of those lists.
    enum class Kind { Key, MouseButton, MouseMove, Scroll, Touch } kind;
    std::string key;
    int id = 0;  // mouse button or finger
    bool down = false;
    TouchPhase phase = TouchPhase::Began;
    Vec2 v{0, 0};  // position or scroll notches
};

// Lets keyByName be searched with a string_view, so a look-up that hits builds no std::string.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// keyByName, driving, recent and flagged hold pointers into keys, so they have to be emptied
// whenever that map is.
struct InputState {
    std::vector<PendingEvent> pending;
    std::map<std::string, ButtonState, std::less<>> keys;
    std::unordered_map<std::string, const ButtonState*, NameHash, std::equal_to<>> keyByName;  // as asked for
    std::array<ButtonState, 3> mouse;
    Vec2 mousePos{0, 0}, lastMousePos{0, 0}, mouseDelta{0, 0}, scroll{0, 0};
    std::vector<Touch> realTouches;
    bool simulateTouch = true;
    bool simulatedLive = false;  // a touch made from the mouse is down
    std::vector<Touch> touches;  // what the frame reports
    AxisRamp horizontal, vertical;
    std::map<std::string, float, std::less<>> injectedAxes;
    Vec2 stick{0, 0};
    float leftTrigger = 0, rightTrigger = 0;
    std::set<std::string, std::less<>> reportedUnknown;
    // The driving keys' states (right, d, left, a, up, w, down, s), found once: map nodes stay put.
    std::array<const ButtonState*, 8> driving{};
    // Keys lately asked for, by where their name lies (mostly a literal in the asking code):
    // a name found at the same place with the same letters leads straight to its key.
    struct Recent {
        const char* at = nullptr;
        std::string name;
        const ButtonState* state = nullptr;
    };
    std::array<Recent, 64> recent;
    // The keys that changed lately: only they can have a flag (down, up, down in the step) to clear.
    std::vector<ButtonState*> flagged;
};

InputState& S() {
    static InputState s;
    return s;
}

// The set keeps one entry per kind and name, so a misspelt name read in every frame is logged
// once. The prefix keeps a key and an axis of the same name apart.
void ReportUnknown(std::string_view what, std::string_view name) {
    auto& s = S();
    std::string key = std::string(what) + ":" + std::string(name);
    if (s.reportedUnknown.insert(key).second)
        Log::Error("input: no " + std::string(what) + " named '" + std::string(name) + "'");
}

// A key asked for by name: the name is made canonical once, and from then on it
// leads straight to the key's state (map nodes stay put), so the per-frame
// look-ups of the driving keys neither lower-case nor allocate.
const ButtonState* Key(std::string_view name) {
    auto& s = S();
    // The slot comes from the address of the text: 0x1008 shifted by 3 is 513, which modulo 64
    // gives slot 1. Two names that share a slot overwrite each other, which costs only a slower
    // look-up.
    auto& recent = s.recent[(reinterpret_cast<std::uintptr_t>(name.data()) >> 3) % s.recent.size()];
    // The letters are compared as well as the address, because a buffer can be refilled with
    // another name at the same place.
    if (recent.state && recent.at == name.data() && recent.name == name) return recent.state;
    const ButtonState* state = nullptr;
    if (auto it = s.keyByName.find(name); it != s.keyByName.end()) {
        state = it->second;
    } else {
        const std::string canon = CanonicalKeyName(name);
        // Nothing is stored for an unknown name, so each ask comes back here and gets null, which
        // the getters read as false.
        if (canon.empty()) {
            ReportUnknown("key", name);
            return nullptr;
        }
        state = &s.keys[canon];  // an idle key until it is pressed
        s.keyByName.emplace(std::string(name), state);
    }
    recent.at = name.data();
    recent.name.assign(name);
    recent.state = state;
    return state;
}

// The arrows and WASD: -1, 0 or 1 on each axis.
enum DrivingKey { KeyRight, KeyD, KeyLeft, KeyA, KeyUp, KeyW, KeyDown, KeyS };

bool Held(DrivingKey key) {
    auto& s = S();
    const ButtonState*& state = s.driving[key];
    if (!state) {
        // These go into the map as they stand, so they must follow the enum's order and be spelt
        // as CanonicalKeyName spells them, or injected presses would land in another entry.
        static constexpr const char* kNames[] = {"right", "d", "left", "a", "up", "w", "down", "s"};
        state = &s.keys[kNames[key]];  // an idle key until it is pressed
    }
    return state->held;
}

// Opposite keys cancel out and two keys for one direction count once: right and d together give 1,
// right with a gives 0.
float KeyDirection(DrivingKey pos1, DrivingKey pos2, DrivingKey neg1, DrivingKey neg2) {
    const bool pos = Held(pos1) || Held(pos2);
    const bool neg = Held(neg1) || Held(neg2);
    return static_cast<float>(pos) - static_cast<float>(neg);
}

// Values past the dead zone are not rescaled: 0.1 gives 0, 0.2 stays 0.2 and 1.3 becomes 1.
float DeadZone(float v) { return std::fabs(v) < kStickDeadZone ? 0.0f : std::clamp(v, -1.0f, 1.0f); }
// Compares size without sign; on a tie the first argument wins, so a key at -1 beats a stick at 1.
float Larger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

float ControllerVertical() {
    auto& s = S();
    // The triggers get no dead zone: right 0.75 with left 0.25 gives 0.5, which beats a stick y of
    // -0.4.
    return Larger(DeadZone(s.stick.y), std::clamp(s.rightTrigger - s.leftTrigger, -1.0f, 1.0f));
}

Vec2 PointerDelta() {
    auto& s = S();
    if (s.mouseDelta != Vec2(0, 0) || s.realTouches.empty()) return s.mouseDelta;
    return s.realTouches.front().deltaPosition;
}

bool IsAxisName(std::string_view n) {
    return n == "Horizontal" || n == "Vertical" || n == "Mouse X" || n == "Mouse Y" || n == "Mouse ScrollWheel";
}

std::optional<float> ReadAxis(std::string_view name, bool raw) {
    auto& s = S();
    // An injected value replaces keys, stick and mouse alike and is returned unscaled, so an
    // injected Mouse X of 2 reads as 2. An empty result means an unknown axis name.
    if (auto it = s.injectedAxes.find(name); it != s.injectedAxes.end()) return it->second;
    if (name == "Horizontal")
        return Larger(raw ? KeyDirection(KeyRight, KeyD, KeyLeft, KeyA) : s.horizontal.value, DeadZone(s.stick.x));
    if (name == "Vertical")
        return Larger(raw ? KeyDirection(KeyUp, KeyW, KeyDown, KeyS) : s.vertical.value, ControllerVertical());
    if (name == "Mouse X") return PointerDelta().x * kMouseAxisPerPixel;
    if (name == "Mouse Y") return PointerDelta().y * kMouseAxisPerPixel;
    if (name == "Mouse ScrollWheel") return s.scroll.y * kScrollAxisPerNotch;
    return std::nullopt;
}

Touch* FindRealTouch(int fingerId) {
    for (auto& t : S().realTouches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void ApplyTouch(const PendingEvent& e) {
    auto& s = S();
    Touch* t = FindRealTouch(e.id);
    switch (e.phase) {
        case TouchPhase::Began:
            // A Began for a finger already listed starts it afresh in place, so the list holds at
            // most one touch per finger.
            if (t) *t = Touch{e.id, e.v, {0, 0}, TouchPhase::Began, false};
            else s.realTouches.push_back(Touch{e.id, e.v, {0, 0}, TouchPhase::Began, false});
            return;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (!t) {  // a finger we never saw go down counts from here
                s.realTouches.push_back(Touch{e.id, e.v, {0, 0}, TouchPhase::Began, false});
                return;
            }
            // Several moves in one frame add up: from x 10 to 14 and then to 20 the delta is 10.
            t->deltaPosition += e.v - t->position;
            t->position = e.v;
            // A finger that came down this frame stays Began even when it moves, so the move
            // doesn't hide its start.
            if (t->phase != TouchPhase::Began && t->deltaPosition != Vec2(0, 0)) t->phase = TouchPhase::Moved;
            return;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (!t) return;
            t->deltaPosition += e.v - t->position;
            t->position = e.v;
            // The touch stays listed for the rest of the frame so that its end can be read; the
            // next BeginFrame removes it.
            t->phase = e.phase;
            return;
    }
}

void ApplyEvent(const PendingEvent& ev) {
    auto& s = S();
    using K = PendingEvent::Kind;
    switch (ev.kind) {
        case K::Key: {
            ButtonState& key = s.keys[ev.key];
            key.Apply(ev.down);
            if (std::find(s.flagged.begin(), s.flagged.end(), &key) == s.flagged.end()) s.flagged.push_back(&key);
            break;
        }
        case K::MouseButton: s.mouse[static_cast<std::size_t>(ev.id)].Apply(ev.down); break;
        case K::MouseMove: s.mousePos = ev.v; break;
        case K::Scroll: s.scroll += ev.v; break;
        case K::Touch: ApplyTouch(ev); break;
    }
}

// One touch from the left mouse button while no real finger is down.
void SimulateTouch() {
    auto& s = S();
    const ButtonState& left = s.mouse[0];
    // With simulatedLive cleared, a button still held after the last finger has gone makes no
    // touch until it is pressed again.
    if (!s.realTouches.empty() || !s.simulateTouch) {
        s.simulatedLive = false;
        return;
    }
    Touch t{0, s.mousePos, {0, 0}, TouchPhase::Began, true};
    if (left.down) {
        t.phase = left.held ? TouchPhase::Began : TouchPhase::Ended;  // pressed and released within the frame
        s.simulatedLive = left.held;
    } else if (s.simulatedLive && left.held) {
        t.deltaPosition = s.mouseDelta;
        t.phase = s.mouseDelta != Vec2(0, 0) ? TouchPhase::Moved : TouchPhase::Stationary;
    } else if (s.simulatedLive) {
        t.deltaPosition = s.mouseDelta;
        t.phase = TouchPhase::Ended;
        s.simulatedLive = false;
    } else {
        return;
    }
    s.touches.push_back(t);
}

}  // namespace

const char* TouchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    return "?";
}

namespace {
// While something covers the whole game (a full-screen advert), the game reads no input.
bool g_blocked = false;
const std::vector<Touch> kNoTouches;
}  // namespace

void Input::SetBlocked(bool blocked) { g_blocked = blocked; }
bool Input::IsBlocked() { return g_blocked; }

bool Input::GetKey(std::string_view name) {
    if (g_blocked) return false;
    const ButtonState* k = Key(name);
    return k && k->held;
}
bool Input::GetKeyDown(std::string_view name) {
    if (g_blocked) return false;
    const ButtonState* k = Key(name);
    return k && k->down;
}
bool Input::GetKeyUp(std::string_view name) {
    if (g_blocked) return false;
    const ButtonState* k = Key(name);
    return k && k->up;
}
bool Input::GetKeyDownInStep(std::string_view name) {
    if (g_blocked) return false;
    const ButtonState* k = Key(name);
    return k && k->downInStep;
}
void Input::EndPhysicsStep() {
    auto& flagged = S().flagged;
    for (ButtonState* k : flagged) k->downInStep = false;
    // A key whose frame edges are still set stays listed, since BeginFrame has yet to clear them.
    std::erase_if(flagged, [](const ButtonState* k) { return !k->down && !k->up; });
}
bool Input::AnyKey() {
    if (g_blocked) return false;
    for (auto& [n, k] : S().keys)
        if (k.held) return true;
    return false;
}

float Input::GetAxis(std::string_view name) {
    // The name is looked up even while blocked, so an unknown axis is still reported.
    if (auto v = ReadAxis(name, false)) return g_blocked ? 0.0f : *v;
    ReportUnknown("axis", name);
    return 0.0f;
}
float Input::GetAxisRaw(std::string_view name) {
    if (auto v = ReadAxis(name, true)) return g_blocked ? 0.0f : *v;
    ReportUnknown("axis", name);
    return 0.0f;
}
bool Input::IsAxis(std::string_view name) { return IsAxisName(name); }

namespace {
const ButtonState* Mouse(int button) {
    if (button < 0 || button > 2) {
        ReportUnknown("mouse button", std::to_string(button));
        return nullptr;
    }
    return &S().mouse[static_cast<std::size_t>(button)];
}
}  // namespace

bool Input::GetMouseButton(int button) {
    auto* b = Mouse(button);
    return !g_blocked && b && b->held;
}
bool Input::GetMouseButtonDown(int button) {
    auto* b = Mouse(button);
    return !g_blocked && b && b->down;
}
bool Input::GetMouseButtonUp(int button) {
    auto* b = Mouse(button);
    return !g_blocked && b && b->up;
}
Vec2 Input::MousePosition() { return S().mousePos; }
Vec2 Input::MouseDelta() { return g_blocked ? Vec2(0) : S().mouseDelta; }
Vec2 Input::MouseScrollDelta() { return g_blocked ? Vec2(0) : S().scroll; }

int Input::TouchCount() { return static_cast<int>(Touches().size()); }
Touch Input::GetTouch(int index) {
    auto& t = Touches();
    if (index < 0 || index >= static_cast<int>(t.size())) {
        Log::Error("input: no touch " + std::to_string(index) + " (" + std::to_string(t.size()) + " this frame)");
        return Touch{};
    }
    return t[static_cast<std::size_t>(index)];
}
// The reference shows the live list, which the next BeginFrame overwrites; copy it to keep a
// frame's touches.
const std::vector<Touch>& Input::Touches() { return g_blocked ? kNoTouches : S().touches; }
bool Input::HasRealTouches() { return !g_blocked && !S().realTouches.empty(); }
void Input::SetSimulateTouchWithMouse(bool on) { S().simulateTouch = on; }

void Input::SetControllerStick(float x, float y) { S().stick = {x, y}; }
void Input::SetControllerTriggers(float left, float right) {
    S().leftTrigger = std::clamp(left, 0.0f, 1.0f);
    S().rightTrigger = std::clamp(right, 0.0f, 1.0f);
}

bool Input::InjectKey(std::string_view name, bool down) {
    const std::string canon = CanonicalKeyName(name);
    if (canon.empty()) {
        Log::Error("input: cannot press '" + std::string(name) + "': no key has that name");
        return false;
    }
    S().pending.push_back({PendingEvent::Kind::Key, canon, 0, down});
    return true;
}

bool Input::InjectAxis(std::string_view name, float value) {
    if (!IsAxisName(name)) {
        Log::Error("input: cannot set axis '" + std::string(name) +
                   "' (axes: Horizontal, Vertical, Mouse X, Mouse Y, Mouse ScrollWheel)");
        return false;
    }
    // Checked before the clamp, which would let a NaN through.
    if (!std::isfinite(value)) {
        Log::Error("input: axis '" + std::string(name) + "' needs a finite value");
        return false;
    }
    if (name == "Horizontal" || name == "Vertical") value = std::clamp(value, -1.0f, 1.0f);
    S().injectedAxes[std::string(name)] = value;
    return true;
}
void Input::ResetAxis(std::string_view name) {
    auto& m = S().injectedAxes;
    if (auto it = m.find(name); it != m.end()) m.erase(it);
}
void Input::ResetInjectedAxes() { S().injectedAxes.clear(); }

void Input::InjectMouseButton(int button, bool down) {
    if (button < 0 || button > 2) {
        Log::Error("input: no mouse button " + std::to_string(button) + " (0 left, 1 right, 2 middle)");
        return;
    }
    S().pending.push_back({PendingEvent::Kind::MouseButton, {}, button, down});
}
void Input::InjectMousePosition(Vec2 position) { S().pending.push_back({PendingEvent::Kind::MouseMove, {}, 0, false, TouchPhase::Began, position}); }
void Input::InjectScroll(Vec2 notches) { S().pending.push_back({PendingEvent::Kind::Scroll, {}, 0, false, TouchPhase::Began, notches}); }
void Input::InjectTouch(int fingerId, TouchPhase phase, Vec2 position) {
    S().pending.push_back({PendingEvent::Kind::Touch, {}, fingerId, false, phase, position});
}

void Input::BeginFrame(float unscaledDt) {
    auto& s = S();
    // Edges from the last frame must go before new events are applied, or the clearing would wipe
    // fresh ones. A key pressed since the last physics step stays listed, so that EndPhysicsStep
    // can still clear its step flag.
    for (ButtonState* k : s.flagged) k->down = k->up = false;
    std::erase_if(s.flagged, [](const ButtonState* k) { return !k->downInStep; });
    for (auto& b : s.mouse) b.down = b.up = false;
    s.scroll = {0, 0};
    std::erase_if(s.realTouches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : s.realTouches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }

    auto events = std::move(s.pending);
    s.pending.clear();
    for (const auto& e : events) ApplyEvent(e);

    // The delta spans the whole frame, however many moves came in. SimulateTouch below reads it,
    // so it must be worked out first.
    s.mouseDelta = s.mousePos - s.lastMousePos;
    s.lastMousePos = s.mousePos;

    // realTouches is copied, so the simulated touch joins the frame's list only and doesn't count
    // as a real finger.
    s.touches = s.realTouches;
    SimulateTouch();

    // The ramps read the keys, so they step after the events; at sensitivity 3 a held key takes
    // the axis from 0 to 0.3 in 0.1 s.
    s.horizontal.Step(KeyDirection(KeyRight, KeyD, KeyLeft, KeyA), unscaledDt);
    s.vertical.Step(KeyDirection(KeyUp, KeyW, KeyDown, KeyS), unscaledDt);
}

void Input::Reset() {
    auto& s = S();
    // Names already reported are carried over, so a reset doesn't log them again. The single
    // assignment empties the key map together with the pointers into it.
    const auto reported = std::move(s.reportedUnknown);
    s = InputState{};
    s.reportedUnknown = reported;
}

}  // namespace Platform
