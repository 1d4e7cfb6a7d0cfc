/*
 * Drains SDL's queue and sends each event to the engine, the ads or the game's input. Pointer
 * events first go through ToScreen, which undoes the letterbox; the ads are offered left presses
 * and finger touches in those pixels, and what they leave is flipped to a bottom-left origin for
 * Input. A full-screen ad holds back new presses but lets key and button releases through, so that
 * nothing stays held. Window and application events set two flags, from which UpdatePause derives
 * the single paused state.
 */
#include "platform/window/event_pump.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ads/ad_mediation.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/input/key_names.h"
#include "platform/render/graphics_device.h"
#include "platform/ui/canvas.h"
#include "platform/window/ad_layout.h"

namespace Platform {
namespace {

// The lowest reading, -32768, divides to just under -1, hence the clamp. Values inside the dead
// zone become 0 and the others keep their size, so the output steps from 0 to about 0.12 rather
// than growing from zero.
float StickValue(Sint16 v) {
    const float f = std::clamp(v / 32767.0f, -1.0f, 1.0f);
    return std::fabs(f) < 0.12f ? 0.0f : f;  // the resting stick is never quite centred
}

// A controller's buttons by the names the game reads them by.
const char* PadButtonName(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return "pad a";
        case SDL_CONTROLLER_BUTTON_B: return "pad b";
        case SDL_CONTROLLER_BUTTON_X: return "pad x";
        case SDL_CONTROLLER_BUTTON_Y: return "pad y";
        case SDL_CONTROLLER_BUTTON_START: return "pad start";
        case SDL_CONTROLLER_BUTTON_BACK: return "pad back";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "pad left shoulder";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "pad right shoulder";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "pad left stick";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "pad right stick";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "pad up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "pad down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "pad left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "pad right";
        // The caller skips a null name, so other buttons do nothing.
        default: return nullptr;
    }
}

struct Controller {
    float x = 0, y = 0, left = 0, right = 0;
};
// An axis event carries one axis, while Input takes the stick and the triggers as pairs, so the
// latest values are kept here. All controllers share this one state.
Controller g_pad;

}  // namespace

// The flag records that the subsystem really started, so the destructor shuts down only what was
// opened here. The size is published at once because no resize event need come before the first
// frame.
EventPump::EventPump(GraphicsDevice& device) : device_(device) {
    if (!device_.Offscreen() && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) controllerSubsystem_ = true;
    UpdateScreenSize();
}

EventPump::~EventPump() {
    // The window goes: nothing is put away any more.
    away_ = unfocused_ = false;
    // With both flags cleared this resumes an engine that was left paused, and does nothing
    // otherwise.
    UpdatePause();
    if (controllerSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Tells the engine only about changes. Minimising may bring both a focus loss and a minimise
// event, yet pauses once; a restore alone then leaves unfocused_ set, and the pause lasts until
// focus returns.
void EventPump::UpdatePause() {
    const bool paused = away_ || unfocused_;
    if (paused == paused_) return;
    paused_ = paused;
    Engine::SetPaused(paused);
}

void EventPump::HandleWindowEvent(int windowEvent) {
    switch (windowEvent) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: {
            const glm::ivec2 size = device_.WindowSize();
            device_.Resize(size.x, size.y);
            // Must follow Resize, since it reads the size back from the device.
            UpdateScreenSize();
            break;
        }
        case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: away_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: away_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: unfocused_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: unfocused_ = false; break;
        default: break;
    }
    UpdatePause();
}

void EventPump::UpdateScreenSize() { Canvas::SetScreenSize(device_.Width(), device_.Height()); }

glm::vec2 EventPump::ToScreen(int windowId, float x, float y, bool normalised) const {
    // Window points to back-buffer pixels through the letterbox that Present draws.
    SDL_Window* window = SDL_GetWindowFromID(static_cast<Uint32>(windowId));
    int ww = device_.Width(), wh = device_.Height();
    // For an unknown window the size stays that of the back buffer, which gives scale 1 and no
    // offset.
    if (window) SDL_GetWindowSize(window, &ww, &wh);
    if (normalised) {
        x *= static_cast<float>(ww);
        y *= static_cast<float>(wh);
    }
    if (ww <= 0 || wh <= 0) return {x, y};
    const float bw = static_cast<float>(device_.Width()), bh = static_cast<float>(device_.Height());
    // A 1280x720 buffer in a 1280x800 window has scale 1 and bars 40 high, so window point (640,
    // 400) becomes (640, 360). A point in the upper bar comes out with a negative y and is not
    // clamped.
    const float scale = std::min(ww / bw, wh / bh);
    const float ox = (ww - bw * scale) * 0.5f, oy = (wh - bh * scale) * 0.5f;
    return {(x - ox) / scale, (y - oy) / scale};
}

bool EventPump::PressAds(glm::vec2 p, int w, int h) {
    auto& ads = Ads::AdMediation::Instance();
    // Laid out afresh for every press, so it follows the ad state of that moment.
    const AdLayout layout = LayoutAds(ads.ScreenState(), w, h);
    switch (HitTestAds(layout, p)) {
        case AdHit::CloseButton: ads.CloseFullScreenAd(); return true;
        case AdHit::FullScreenAd: ads.ClickFullScreenAd(); return true;
        case AdHit::Banner: ads.ClickBanner(); return true;
        case AdHit::None: return false;
    }
    return false;
}

bool EventPump::Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(&e);
    // quit_ is never cleared, so once it is set every later call returns false too. The events
    // queued behind the quit are still handled first.
    return !quit_;
}

void EventPump::HandleEvent(const void* raw) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    const int w = device_.Width(), h = device_.Height();
    const bool adCovers = Ads::AdMediation::Instance().FullScreenAdShowing();
    // On a screen 720 high, painter y 0.5 becomes input y 719.5.
    const auto toInput = [h](glm::vec2 p) { return Vec2(p.x, static_cast<float>(h) - p.y); };
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT: HandleWindowEvent(e.window.event); break;
        // Phones send the application to the background without a window event.
        case SDL_APP_WILLENTERBACKGROUND:
            away_ = true;
            UpdatePause();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            away_ = false;
            UpdatePause();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The system's auto-repeat is dropped, so a held key counts as one press.
            if (e.key.repeat) break;
            const bool down = e.type == SDL_KEYDOWN;
            if (down && adCovers) break;  // releases still pass, so no key stays held
            std::string name = SDL_GetKeyName(e.key.keysym.sym);
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
            // The platform's back button (phones, some remotes) is the game's Escape.
            if (e.key.keysym.sym == SDLK_AC_BACK) name = "escape";
            const std::string key = CanonicalKeyName(name);
            if (!key.empty()) Input::InjectKey(key, down);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers come as finger events
            // A mouse names a pixel; its centre is the point (the top row is on the screen too).
            Input::InjectMousePosition(toInput(ToScreen(static_cast<int>(e.motion.windowID), e.motion.x + 0.5f,
                                                        e.motion.y + 0.5f, false)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL can also report a touch as a mouse event under this id; taking both would count
            // one touch twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                             : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            if (button < 0) break;
            const glm::vec2 p = ToScreen(static_cast<int>(e.button.windowID), e.button.x + 0.5f, e.button.y + 0.5f, false);
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Ads act on the press, not the release. The flag remembers that, so the matching
            // release is swallowed below even when the press has just closed the ad.
            if (down && button == 0 && PressAds(p, w, h)) {
                adHeldPointer_ = true;
                break;
            }
            if (down && adCovers) break;
            if (!down && button == 0 && adHeldPointer_) {
                adHeldPointer_ = false;
                break;
            }
            // The position goes first so that the button change happens at its own point.
            Input::InjectMousePosition(toInput(p));
            Input::InjectMouseButton(button, down);
            break;
        }
        case SDL_MOUSEWHEEL:
            if (adCovers) break;
            Input::InjectScroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const glm::vec2 p = ToScreen(static_cast<int>(e.tfinger.windowID), e.tfinger.x, e.tfinger.y, true);
            // SDL's finger ids are 64 bits wide; keeping the low 31 gives a non-negative int that
            // stays the same for the whole touch.
            const int finger = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
            if (e.type == SDL_FINGERDOWN) {
                if (PressAds(p, w, h) || adCovers) break;
                Input::InjectTouch(finger, TouchPhase::Began, toInput(p));
            } else if (e.type == SDL_FINGERMOTION) {
                // Moves and lifts pass even under an ad, so a finger that was down before the ad
                // appeared still gets its end.
                Input::InjectTouch(finger, TouchPhase::Moved, toInput(p));
            } else {
                Input::InjectTouch(finger, TouchPhase::Ended, toInput(p));
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // On arrival `which` is a device index, on removal an instance id, hence the different
            // lookup below.
            SDL_GameControllerOpen(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (SDL_GameController* c = SDL_GameControllerFromInstanceID(e.cdevice.which)) SDL_GameControllerClose(c);
            // An unplugged controller sends no final axis events, so the stick and triggers are
            // put to rest here.
            g_pad = {};
            Input::SetControllerStick(0, 0);
            Input::SetControllerTriggers(0, 0);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            if (down && adCovers) break;  // releases still pass, so no button stays held
            if (const char* name = PadButtonName(e.cbutton.button)) Input::InjectKey(name, down);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const float v = StickValue(e.caxis.value);
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX: g_pad.x = v; break;
                case SDL_CONTROLLER_AXIS_LEFTY: g_pad.y = -v; break;  // SDL's y grows downwards
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT: g_pad.left = std::max(v, 0.0f); break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: g_pad.right = std::max(v, 0.0f); break;
                default: break;
            }
            // g_pad is already updated by now, so the first axis event after the ad closes
            // delivers the current values of the stick and both triggers.
            if (adCovers) break;
            Input::SetControllerStick(g_pad.x, g_pad.y);
            Input::SetControllerTriggers(g_pad.left, g_pad.right);
            break;
        }
        default: break;
    }
}

}  // namespace Platform
