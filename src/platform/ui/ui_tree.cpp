#include "platform/ui/ui_tree.h"

#include <algorithm>

#include "platform/engine/scene.h"
#include "platform/ui/canvas.h"

namespace Platform {
namespace {

void FindRootCanvases(SceneObject& o, std::vector<Canvas*>& out) {
    if (!o.activeSelf()) return;
    if (Canvas* c = o.GetComponent<Canvas>(); c && c->enabled()) {
        out.push_back(c);
        return;
    }
    for (auto& child : o.Children()) FindRootCanvases(*child, out);
}

void Walk(SceneObject& o, const UiFrame& parentFrame, CanvasGroup::State groups, const Canvas& canvas, bool isRoot,
          std::vector<UiNode>& out) {
    if (!o.activeSelf()) return;
    UiFrame frame = parentFrame;
    if (!isRoot)
        if (auto* rt = o.GetComponent<RectTransform>()) frame = rt->Layout(parentFrame);
    for (auto* g : o.GetComponents<CanvasGroup>())
        if (g->enabled()) groups = groups.Under(*g);
    for (auto* g : o.GetComponents<Graphic>())
        if (g->enabled()) out.push_back(UiNode{g, frame, groups, &canvas});
    for (auto& child : o.Children()) Walk(*child, frame, groups, canvas, false, out);
}

}  // namespace

std::vector<UiNode> CollectUi(const Scene& scene) {
    std::vector<Canvas*> canvases;
    for (auto& root : scene.Roots()) FindRootCanvases(*root, canvases);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<UiNode> out;
    for (Canvas* c : canvases) {
        SceneObject& o = c->gameObject();
        // Groups above the canvas still count.
        CanvasGroup::State groups = o.Parent() ? CanvasGroup::StateOf(*o.Parent()) : CanvasGroup::State{};
        Walk(o, RectTransform::RootFrame(o), groups, *c, true, out);
    }
    return out;
}

}  // namespace Platform
