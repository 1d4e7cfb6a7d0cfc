/*
 * Turns mouse, finger and script input into calls on the control under each pointer. Process feeds
 * the frame's pointers to StepPointer, which casts into the UI, updates the hover and then
 * presses, drags or releases. State kept per pointer id between frames lets a release be matched
 * with its press. ClickPath and ChooseDropdownItem first check that a player could reach the spot,
 * then normally send a script pointer through the same steps. While a drop-down list is open, it
 * takes every cast in its scene ahead of the canvases.
 */
#include "platform/ui/event_system.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_tree.h"

namespace Platform {
namespace {

// Negative, so the sweeps that drop fingers (id >= 0) leave it alone.
constexpr int kScriptPointer = -2;

// What one pointer hovers and holds. A press holds either a control or a list item, not both. The
// references are weak because a handler may destroy the control between press and release.
struct PointerState {
    WeakRef<PointerTarget> hovered;
    WeakRef<PointerTarget> pressed;
    WeakRef<Dropdown> pressedList;
    int pressedItem = -1;
    bool down = false;
    Vec2 pressPosition{0, 0};
};

// A map keeps references to its entries valid while other ids come and go, which matters because
// StepPointer holds one across handler calls.
std::map<int, PointerState>& Pointers() {
    static std::map<int, PointerState> p;
    return p;
}

// Climbs from the graphic that was hit to the nearest active control, so a press on a button's
// label reaches the button.
PointerTarget* HandlerFor(const Graphic& g) {
    for (const SceneObject* o = &g.gameObject(); o; o = o->Parent())
        for (auto* t : o->GetComponents<PointerTarget>())
            if (t->IsActiveAndEnabled()) return t;
    return nullptr;
}

PointerEventData Data(int id, Vec2 pos, const PointerState& s) { return {id, pos, s.pressPosition}; }

void Press(int id, Vec2 pos, const UiHit& hit, PointerState& s) {
    s.down = true;
    s.pressPosition = pos;
    // Clears whatever an earlier press left, so the release below cannot act on an old target.
    s.pressed = WeakRef<PointerTarget>();
    s.pressedList = WeakRef<Dropdown>();
    s.pressedItem = -1;
    if (hit.list) {
        if (hit.listItem < 0) hit.list->Hide();  // a press beside the open list closes it and goes no further
        else {
            s.pressedList = WeakRef<Dropdown>(hit.list);
            s.pressedItem = hit.listItem;
        }
        // An open list swallows the press, so no control behind it gets a pointer down.
        return;
    }
    if (hit.target) {
        s.pressed = WeakRef<PointerTarget>(hit.target);
        hit.target->OnPointerDown(Data(id, pos, s));
    }
}

void Release(int id, Vec2 pos, const UiHit& hit, PointerState& s) {
    s.down = false;
    if (Dropdown* list = s.pressedList.get()) {
        // An item is chosen only when the release lands on the item that was pressed; sliding from
        // item 1 to item 2 chooses nothing.
        if (hit.list == list && hit.listItem == s.pressedItem) list->ChooseItem(s.pressedItem);
    } else if (PointerTarget* t = s.pressed.get()) {
        // The up call goes to the pressed control wherever the pointer is now, so a held button is
        // let go even after sliding off it.
        t->OnPointerUp(Data(id, pos, s));
        // The reference is read again because OnPointerUp may have destroyed the control. A click
        // also needs the release to hit the same control.
        if (s.pressed.get() && hit.target == t) t->OnPointerClick(Data(id, pos, s));
    }
    s.pressed = WeakRef<PointerTarget>();
    s.pressedList = WeakRef<Dropdown>();
    s.pressedItem = -1;
}

void Hover(int id, Vec2 pos, PointerTarget* now, PointerState& s) {
    PointerTarget* was = s.hovered.get();
    if (was == now) return;
    // Stored before the calls, so a handler that looks at the state finds the new hover.
    s.hovered = WeakRef<PointerTarget>(now);
    if (was) was->OnPointerExit(Data(id, pos, s));
    if (now) now->OnPointerEnter(Data(id, pos, s));
}

void StepPointer(Scene& scene, int id, Vec2 pos, bool began, bool ended) {
    PointerState& s = Pointers()[id];
    UiHit hit = EventSystem::Raycast(scene, pos);
    // Controls lose their hover while a list is open, since the list takes the pointer.
    Hover(id, pos, hit.list ? nullptr : hit.target, s);
    if (began) {
        Press(id, pos, hit, s);
        if (ended) hit = EventSystem::Raycast(scene, pos);  // the press may have changed the UI
    } else if (s.down && !ended) {
        // Drags start on the frame after the press and go to the pressed control, even when the
        // pointer has left it.
        if (PointerTarget* t = s.pressed.get()) t->OnPointerDrag(Data(id, pos, s));
    }
    // A release without a known press is ignored.
    if (ended && s.down) Release(id, pos, hit, s);
}

// A pointer taken away (an advert covers the game, the finger is gone): what
// it held is let go, with no click, so no hold-to-drive button stays down.
void Forget(int id) {
    auto& pointers = Pointers();
    auto it = pointers.find(id);
    if (it == pointers.end()) return;
    // Copied and erased before any handler runs, so a handler finds this pointer already gone and
    // the calls below do not depend on the map.
    PointerState s = it->second;
    pointers.erase(it);
    if (s.down)
        if (PointerTarget* t = s.pressed.get()) t->OnPointerUp(Data(id, s.pressPosition, s));
    if (PointerTarget* h = s.hovered.get()) h->OnPointerExit(Data(id, s.pressPosition, s));
}

template <class Pred> void ForgetWhere(Pred pred) {
    // The ids are gathered first, because Forget erases entries and would invalidate the loop's
    // iterator.
    std::vector<int> ids;
    for (const auto& [id, s] : Pointers())
        if (pred(id)) ids.push_back(id);
    for (int id : ids) Forget(id);
}

std::string Quote(const SceneObject& o) { return "'" + o.Path() + "'"; }

// Keeps overwriting the result on the way up, so the answer is the inactive object nearest the
// root; null means the whole chain is active.
const SceneObject* InactiveAncestor(const SceneObject& o) {
    const SceneObject* top = nullptr;
    for (const SceneObject* p = &o; p; p = p->Parent())
        if (!p->activeSelf()) top = p;
    return top;
}

bool UnderCanvas(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->Parent())
        if (auto* c = p->GetComponent<Canvas>(); c && c->enabled()) return true;
    return false;
}

// Checks that a player could reach a control at all; fills whyNot when not.
bool Reachable(const SceneObject& o, const PointerTarget& target, std::string& whyNot) {
    const std::string name = Quote(o);
    if (const SceneObject* off = InactiveAncestor(o)) {
        // The second part is added only when the cause is an ancestor rather than the object
        // itself.
        whyNot = name + " is inactive" + (off == &o ? std::string() : " (" + Quote(*off) + " is inactive)");
        return false;
    }
    if (!target.enabled()) {
        whyNot = name + " has its control disabled";
        return false;
    }
    if (!UnderCanvas(o)) {
        whyNot = name + " is not under a canvas";
        return false;
    }
    const CanvasGroup::State groups = CanvasGroup::StateOf(o);
    // The control's own flag is tested before its groups, so the reason names the nearest cause.
    if (auto* sel = dynamic_cast<const Selectable*>(&target); sel && !sel->interactable) {
        whyNot = name + " is not interactable";
        return false;
    }
    if (!groups.blocksRaycasts) {
        whyNot = name + " is blocked by canvas group " + Quote(groups.nonBlocking->gameObject()) +
                 " (it lets pointers through)";
        return false;
    }
    // A group's interactable flag stops selectables only; other pointer targets pass this check.
    if (dynamic_cast<const Selectable*>(&target) && !groups.interactable) {
        whyNot = name + " is not interactable: canvas group " + Quote(groups.nonInteractable->gameObject()) +
                 " is not interactable";
        return false;
    }
    return true;
}

// Presses and releases at a point as the script pointer.
void ClickAt(Scene& scene, Vec2 p) {
    auto& pointers = Pointers();
    // Starts from empty state, so nothing from an earlier script click counts as held or hovered.
    pointers.erase(kScriptPointer);
    StepPointer(scene, kScriptPointer, p, true, true);
    // Moves the hover to nothing so the control gets its exit call; otherwise it would stay
    // highlighted after the script pointer is gone.
    Hover(kScriptPointer, p, nullptr, pointers[kScriptPointer]);
    pointers.erase(kScriptPointer);
}

bool OnScreen(Vec2 p) {
    // The far edges are outside: on a 1280 wide screen, x 1279.5 is on screen and 1280 is not.
    return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(Canvas::ScreenWidth()) &&
           p.y < static_cast<float>(Canvas::ScreenHeight());
}

std::string Point(Vec2 p) {
    return "(" + std::to_string(static_cast<int>(p.x)) + ", " + std::to_string(static_cast<int>(p.y)) + ")";
}

}  // namespace

UiHit EventSystem::Raycast(const Scene& scene, Vec2 p) {
    UiHit hit;
    if (Dropdown* open = Dropdown::Open(); open && open->gameObject().GetScene() == &scene) {
        hit.list = open;
        // A point outside the list still returns the list, with item -1; Press reads that as a
        // press beside it and closes it.
        hit.listItem = open->ListRect().Contains(p) ? open->ItemAt(p) : -1;
        return hit;
    }
    const std::vector<UiNode> nodes = CollectUi(scene);
    // Walks backwards, so where graphics overlap the one collected last wins.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!it->graphic->raycastTarget || !it->groups.blocksRaycasts) continue;
        if (!it->frame.rect.Contains(p)) continue;
        hit.graphic = it->graphic;
        // The first graphic hit ends the cast even if no control handles it, so a plain image can
        // cover a button behind it.
        hit.target = HandlerFor(*it->graphic);
        return hit;
    }
    return hit;
}

bool EventSystem::IsPointerOverUI(int pointerId) {
    Scene* scene = Engine::ActiveScene();
    if (!scene) return false;
    if (pointerId == kMousePointer) return Raycast(*scene, Input::MousePosition()).Any();
    for (const Touch& t : Input::Touches())
        if (t.fingerId == pointerId) return Raycast(*scene, t.position).Any();
    // A finger that is not touching now is over nothing.
    return false;
}

void EventSystem::Process(Scene& scene) {
    if (Input::IsBlocked()) {  // the covering advert takes the pointer
        ForgetWhere([](int) { return true; });
        return;
    }
    auto& pointers = Pointers();
    // Real touches take over the whole frame: the mouse is not stepped while there are any.
    if (Input::HasRealTouches()) {
        std::vector<int> seen;
        for (const Touch& t : Input::Touches()) {
            if (t.simulated) continue;
            seen.push_back(t.fingerId);
            const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            const bool known = pointers.count(t.fingerId) && pointers[t.fingerId].down;
            // A finger first met in its ended phase counts as pressed and released in this step,
            // so a tap shorter than one frame still gives a down and an up.
            StepPointer(scene, t.fingerId, t.position, t.phase == TouchPhase::Began || (ended && !known), ended);
            if (ended) {
                // The finger has left the screen, so the control under it gets an exit, and a
                // later touch with the same id starts afresh.
                Hover(t.fingerId, t.position, nullptr, pointers[t.fingerId]);
                pointers.erase(t.fingerId);
            }
        }
        // Drops fingers that vanished without an ended phase. The mouse's entry has a negative id
        // and stays.
        ForgetWhere([&](int id) { return id >= 0 && std::find(seen.begin(), seen.end(), id) == seen.end(); });
        return;
    }
    ForgetWhere([](int id) { return id >= 0; });
    // A mouse that stands still over a UI that stands still meets what it met last frame: the cast
    // (a walk of every control of the scene) waits for the pointer to move, a button, a drag, the
    // scene or its set of canvases to change, what it hovers to go, or half a second to pass.
    struct Memo {
        const Scene* scene = nullptr;
        Vec2 position{-1e9f, -1e9f};
        std::size_t canvases = 0;
        // Far enough back that the first frame is outside the 30-frame window and casts.
        long long frame = -1000;
    };
    static Memo memo;
    const Vec2 position = Input::MousePosition();
    const bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0);
    const long long frame = Time::frameCount();
    // The 30 frames are half a second at 60 frames a second. A held button also forces a step,
    // because drags must be sent every frame.
    if (auto it = pointers.find(kMousePointer); it != pointers.end() && !down && !up && !it->second.down &&
                                                memo.scene == &scene && memo.position == position &&
                                                memo.canvases == Canvas::Enabled().size() && frame - memo.frame < 30) {
        PointerTarget* hovered = it->second.hovered.get();
        // A hovered control that has been disabled falls through to a new cast, which moves the
        // hover off it.
        if (!hovered || hovered->IsActiveAndEnabled()) return;
    }
    StepPointer(scene, kMousePointer, position, down, up);
    memo = {&scene, position, Canvas::Enabled().size(), frame};
}

bool EventSystem::ClickPath(Scene& scene, std::string_view path, std::string& whyNot) {
    whyNot.clear();
    if (Input::IsBlocked()) {
        whyNot = "a full-screen advert covers the game";
        return false;
    }
    SceneObject* o = scene.Find(path);
    if (!o) {
        whyNot = "no object at '" + std::string(path) + "'";
        return false;
    }
    PointerTarget* target = nullptr;
    // Takes the first enabled control, or the first of all when none is enabled, so that Reachable
    // can report it as disabled.
    for (auto* t : o->GetComponents<PointerTarget>())
        if (!target || (t->enabled() && !target->enabled())) target = t;
    if (!target) {
        whyNot = Quote(*o) + " has no button or other control";
        return false;
    }
    if (!Reachable(*o, *target, whyNot)) return false;

    const Graphic* g = nullptr;
    // Aims at the graphic the control names, then at one on the object itself, then at the bare
    // rectangle; the visible part may differ from the object's own area.
    if (auto* sel = dynamic_cast<Selectable*>(target)) g = sel->TargetGraphic();
    if (!g) g = o->GetComponent<Graphic>();
    const UiRect r = g ? g->ScreenRect() : RectTransform::FrameOf(*o).rect;
    if (r.width <= 0 || r.height <= 0) {
        whyNot = Quote(*o) + " has no area on screen";
        return false;
    }
    const Vec2 c = r.Center();
    if (!OnScreen(c)) {
        whyNot = Quote(*o) + " is off screen (its centre is at " + Point(c) + ")";
        return false;
    }
    // Casts as a real pointer would, so a script cannot click through something that covers the
    // control.
    const UiHit hit = Raycast(scene, c);
    if (hit.list && hit.list != target) {
        whyNot = Quote(*o) + " is covered by the open list of " + Quote(hit.list->gameObject());
        return false;
    }
    if (!hit.list && hit.target != target) {
        // No graphic at all means nothing there takes rays; otherwise the graphic that was hit is
        // named as the cover.
        if (!hit.graphic) whyNot = Quote(*o) + " has no ray target at its centre " + Point(c);
        else whyNot = Quote(*o) + " is covered by " + Quote(hit.graphic->gameObject());
        return false;
    }
    if (hit.list) {  // its own list is open: a press beside the list closes it, as for a player
        hit.list->Hide();
        return true;
    }
    ClickAt(scene, c);
    return true;
}

bool EventSystem::ChooseDropdownItem(Scene& scene, std::string_view path, int index, std::string& whyNot) {
    whyNot.clear();
    SceneObject* o = scene.Find(path);
    Dropdown* d = o ? o->GetComponent<Dropdown>() : nullptr;
    if (!d) {
        whyNot = o ? Quote(*o) + " has no drop-down" : "no object at '" + std::string(path) + "'";
        return false;
    }
    // Both are checked: the expanded flag belongs to this control, while Open also requires it to
    // be the current, active one.
    if (!d->IsExpanded() || Dropdown::Open() != d) {
        whyNot = Quote(*o) + " has its list closed";
        return false;
    }
    if (index < 0 || index >= static_cast<int>(d->options.size())) {
        whyNot = Quote(*o) + " has no item " + std::to_string(index) + " (" + std::to_string(d->options.size()) +
                 " options)";
        return false;
    }
    const Vec2 c = d->ItemRect(index).Center();
    if (!OnScreen(c)) {
        whyNot = "item " + std::to_string(index) + " of " + Quote(*o) + " is off screen";
        return false;
    }
    // The press and release land on the same item, so Release passes it to ChooseItem as for a
    // player's click.
    ClickAt(scene, c);
    return true;
}

// Forgets all pointers without sending up or exit calls, unlike Forget.
void EventSystem::Reset() { Pointers().clear(); }

}  // namespace Platform
