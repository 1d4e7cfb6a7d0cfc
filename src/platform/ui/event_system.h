#pragma once
// Pointers against the UI: what is under a screen point, and presses,
// releases and clicks per pointer (the mouse, or each finger). A click goes to
// the control under the pointer at both press and release, and only counts
// when the control and its canvas groups are interactable. Pointers pass
// through graphics that are not ray targets and through canvas groups that do
// not block rays; an open drop-down list takes every press (outside its items
// the press closes it).
#include <string>
#include <string_view>

#include "platform/engine/math.h"

namespace Platform {

class Scene;
class Graphic;
class PointerTarget;
class Dropdown;

struct UiHit {
    Graphic* graphic = nullptr;       // the top-most ray target under the point
    PointerTarget* target = nullptr;  // who takes the pointer's events (may be none)
    Dropdown* list = nullptr;         // an open drop-down list holds the pointer
    int listItem = -1;                // the item of that list under the point, or -1
    bool Any() const { return graphic || list; }
};

class EventSystem {
public:
    static constexpr int kMousePointer = -1;

    static UiHit Raycast(const Scene& scene, Vec2 screenPoint);
    // The mouse (-1) or a finger of this frame is over a UI element of the running scene.
    static bool IsPointerOverUI(int pointerId = kMousePointer);

    // The frame's pointer step: the mouse, or the real fingers while any is down.
    static void Process(Scene& scene);

    // Presses and releases the control at this object path at its centre, at
    // once, through the same steps as a player's click. Refused, with the
    // reason, when a player could not click it there.
    static bool ClickPath(Scene& scene, std::string_view path, std::string& whyNot);
    // Picks an item of an open drop-down list the same way.
    static bool ChooseDropdownItem(Scene& scene, std::string_view path, int index, std::string& whyNot);

    // Forgets every pointer (scene change, tests).
    static void Reset();
};

}  // namespace Platform
