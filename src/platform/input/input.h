#pragma once
// The player's input as the game reads it in a frame: keys by name, named
// axes, mouse, touches and a game controller. Everything that feeds it (the
// window's event pump, scripts, tests) injects events; they take effect at the
// input step of the next frame, so one frame sees one consistent state.
//
// Screen positions are pixels from the bottom-left corner of the screen, y up.
//
// Axes: "Horizontal" (left/right arrows, a/d, controller stick x),
// "Vertical" (up/down arrows, w/s, stick y or the triggers), "Mouse X",
// "Mouse Y" (pointer movement of the frame, x0.1 per pixel; a finger drag
// counts when the mouse stands still), "Mouse ScrollWheel" (x0.1 per notch).
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/input/touch.h"

namespace Platform {

class Input {
public:
    // Keys by name (see key_names.h). An unknown name reads false and is logged once.
    static bool GetKey(std::string_view name);      // held
    static bool GetKeyDown(std::string_view name);  // went down this frame
    static bool GetKeyUp(std::string_view name);    // went up this frame
    // Went down since the previous physics step (for step hooks: a frame may hold
    // no step or several, and a press between two steps is seen by the next one).
    static bool GetKeyDownInStep(std::string_view name);
    static bool AnyKey();

    // Smoothed and raw axis values; an unknown name reads 0 and is logged once.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static bool IsAxis(std::string_view name);

    // Mouse buttons: 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 MousePosition();
    static Vec2 MouseDelta();        // pixels moved this frame
    static Vec2 MouseScrollDelta();  // wheel notches this frame (y: away from the player is +)

    // Touches of this frame: real fingers, or one made from the left mouse
    // button (finger 0) while no real finger is down and the simulation is on.
    static int TouchCount();
    static Touch GetTouch(int index);  // out of range: a default touch, logged
    static const std::vector<Touch>& Touches();
    static bool HasRealTouches();
    static void SetSimulateTouchWithMouse(bool on);

    // Game controller, analog values in -1..1 (triggers 0..1); applied at once.
    // The stick feeds "Horizontal"/"Vertical", the triggers "Vertical" (right
    // minus left); on each axis the larger of keys and controller wins.
    static void SetControllerStick(float x, float y);
    static void SetControllerTriggers(float left, float right);

    // Injection. Unknown key or axis names are refused (false) with a log line.
    static bool InjectKey(std::string_view name, bool down);
    // Holds an axis at this value (raw and smoothed) until ResetAxis.
    static bool InjectAxis(std::string_view name, float value);
    static void ResetAxis(std::string_view name);
    static void ResetInjectedAxes();
    static void InjectMouseButton(int button, bool down);
    static void InjectMousePosition(Vec2 position);
    static void InjectScroll(Vec2 notches);
    static void InjectTouch(int fingerId, TouchPhase phase, Vec2 position);

    // While blocked (a full-screen advert covers the game) every read is neutral:
    // no keys, axes at 0, no buttons, no touches. Injection still records.
    static void SetBlocked(bool blocked);
    static bool IsBlocked();

    // The frame's input step: applies what was injected and advances the axes.
    static void BeginFrame(float unscaledDt);
    // The end of a physics step: presses so far have been seen by it.
    static void EndPhysicsStep();
    // Back to nothing pressed (tests, scene-independent shutdown).
    static void Reset();
};

}  // namespace Platform
