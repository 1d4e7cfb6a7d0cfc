/*
 * Decides whether a control can be used, which state colour it shows, and which controls are
 * enabled. Enabling puts a control in one static list; disabling or destroying it takes it out, so
 * no dead pointer stays behind. CurrentState derives the state from the flags, and UpdateVisuals
 * writes its colour into the graphic's tint.
 */
#include "platform/ui/selectable.h"

#include <algorithm>
#include <utility>

#include "platform/ui/canvas_group.h"

namespace Platform {
namespace {
std::function<void()>& AcceptedClickHook() {
    static std::function<void()> hook;
    return hook;
}
std::vector<Selectable*>& EnabledList() {
    static std::vector<Selectable*> list;
    return list;
}

void Forget(Selectable* s) {
    auto& list = EnabledList();
    list.erase(std::remove(list.begin(), list.end(), s), list.end());
}
}  // namespace

Selectable::~Selectable() { Forget(this); }

// This is the live list, not a copy: enabling or disabling a control while looping over it can
// invalidate the iterators.
const std::vector<Selectable*>& Selectable::Enabled() { return EnabledList(); }

void Selectable::OnEnable() {
    // Prevents a duplicate entry if the control is already listed.
    Forget(this);
    EnabledList().push_back(this);
}

void Selectable::SetAcceptedClickHook(std::function<void()> hook) { AcceptedClickHook() = std::move(hook); }

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::StateOf(gameObject()).interactable;
}

Selectable::State Selectable::CurrentState() const {
    // The order decides: a disabled control shows neither press nor hover, and pressed wins over
    // hovered.
    if (!IsInteractable()) return State::Disabled;
    if (_pressed) return State::Pressed;
    if (_hovered) return State::Highlighted;
    return State::Normal;
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::UpdateVisuals() {
    Graphic* g = TargetGraphic();
    if (!g) return;
    switch (CurrentState()) {
        case State::Normal: g->tint = normalColor; break;
        case State::Highlighted: g->tint = highlightedColor; break;
        case State::Pressed: g->tint = pressedColor; break;
        case State::Disabled: g->tint = disabledColor; break;
    }
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) _pressed = true;
}

void Selectable::OnPointerClick(const PointerEventData&) {
    // Checked again here, as the control may have been disabled since the press.
    if (!IsInteractable()) return;
    if (ClickIsHeard() && AcceptedClickHook()) AcceptedClickHook()();
    Press();
}

void Selectable::OnDisable() {
    // Without this the control would come back still looking pressed or hovered.
    _hovered = _pressed = false;
    Forget(this);
}

}  // namespace Platform
