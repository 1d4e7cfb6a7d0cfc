#pragma once
// Opacity and pointer behaviour of a whole subtree. Nested groups multiply
// their alpha and combine their flags: one group that is not interactable or
// lets rays through is enough for everything below it.
#include <string>

#include "platform/engine/component.h"

namespace Platform {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;          // 0..1
    bool interactable = true;    // controls below take clicks
    bool blocksRaycasts = true;  // false: pointers pass through the subtree

    // The combined state of the groups from an object up to the root.
    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
        const CanvasGroup* nonInteractable = nullptr;  // the top-most group that refuses clicks
        const CanvasGroup* nonBlocking = nullptr;      // the top-most group that lets rays through
        State Under(const CanvasGroup& group) const;   // this state with one more group below
    };
    static State StateOf(const SceneObject& object);

    void SetAlpha(float a);
    void SetInteractable(bool on) { interactable = on; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts = on; }
};

}  // namespace Platform
