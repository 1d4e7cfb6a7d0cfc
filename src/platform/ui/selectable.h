#pragma once
// Base of the controls a player presses: an interactable flag and the colours
// its target graphic takes when normal, hovered, pressed or disabled.
#include <functional>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/pointer_target.h"

namespace Platform {

class Selectable : public PointerTarget {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    ~Selectable() override;

    bool interactable = true;
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    WeakRef<Graphic> targetGraphic;  // none: the graphic on the same object

    void SetInteractable(bool on) { interactable = on; }
    // Its own flag, its canvas groups' and its object's activity together.
    bool IsInteractable() const;
    State CurrentState() const;
    Graphic* TargetGraphic() const;

    // Applies the state colour to the target graphic (the UI pass calls it each frame).
    virtual void UpdateVisuals();

    void OnPointerEnter(const PointerEventData&) override { _hovered = true; }
    void OnPointerExit(const PointerEventData&) override { _hovered = false; }
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override { _pressed = false; }
    void OnPointerClick(const PointerEventData&) override;
    void OnEnable() override;
    void OnDisable() override;

    // The selectables that are enabled on active objects, in the order they
    // woke up: the UI pass tints these without searching the scene.
    static const std::vector<Selectable*>& Enabled();

    // Runs for every click a control accepts, before the control acts on it;
    // the host plays the interface click sound here, so this library needs no
    // sound of its own. Empty: nothing runs.
    static void SetAcceptedClickHook(std::function<void()> hook);

protected:
    // Controls set by dragging (sliders) make no click sound.
    virtual bool ClickIsHeard() const { return true; }
    // A click that the control accepted (it is interactable).
    virtual void Press() {}

private:
    bool _hovered = false;
    bool _pressed = false;
};

}  // namespace Platform
