/*
 * Collects the enabled groups from an object up to the root, then folds them from the root down
 * into one state. Alphas multiply, so 0.5 inside 0.5 gives 0.25.
 */
#include "platform/ui/canvas_group.h"

#include <algorithm>
#include <vector>

namespace Platform {

CanvasGroup::State CanvasGroup::State::Under(const CanvasGroup& g) const {
    State s = *this;
    s.alpha *= std::clamp(g.alpha, 0.0f, 1.0f);
    // The fold starts at the root, so recording just the first refusal names the top-most group.
    if (!g.interactable && s.interactable) {
        s.interactable = false;
        s.nonInteractable = &g;
    }
    if (!g.blocksRaycasts && s.blocksRaycasts) {
        s.blocksRaycasts = false;
        s.nonBlocking = &g;
    }
    return s;
}

CanvasGroup::State CanvasGroup::StateOf(const SceneObject& object) {
    std::vector<const CanvasGroup*> groups;  // nearest first
    for (const SceneObject* o = &object; o; o = o->Parent())
        for (auto* g : o->GetComponents<CanvasGroup>())
            if (g->enabled()) groups.push_back(g);
    State s;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) s = s.Under(**it);
    return s;
}

void CanvasGroup::SetAlpha(float a) { alpha = std::clamp(a, 0.0f, 1.0f); }

}  // namespace Platform
