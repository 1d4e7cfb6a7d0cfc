#include "platform/ui/ui_tree.h"

#include <algorithm>
#include <unordered_map>

#include "platform/engine/scene.h"
#include "platform/ui/canvas.h"

namespace Platform {
namespace {

// A canvas under another enabled canvas lays out as part of that one.
bool IsRoot(const Canvas& c) {
    for (const SceneObject* p = c.gameObject().Parent(); p; p = p->Parent())
        if (const Canvas* above = p->GetComponent<Canvas>(); above && above->enabled()) return false;
    return true;
}

// Where a root object stands among the scene's roots. Remembered between
// frames and checked in constant time: the list changes only when roots come
// or go, and then one scan finds it again.
std::size_t RootIndex(const Scene& scene, const SceneObject* root) {
    static std::unordered_map<const SceneObject*, std::size_t> known;
    const auto& roots = scene.Roots();
    if (const auto it = known.find(root); it != known.end() && it->second < roots.size() &&
                                          roots[it->second].get() == root)
        return it->second;
    if (known.size() > 256) known.clear();  // roots long gone
    for (std::size_t i = 0; i < roots.size(); ++i)
        if (roots[i].get() == root) return known[root] = i;
    return roots.size();
}

// The position of an object in the scene's depth-first order, as the sibling
// indices from its root down.
std::vector<std::size_t> SceneOrder(const Scene& scene, const SceneObject& o) {
    std::vector<std::size_t> order;
    const SceneObject* x = &o;
    for (; x->Parent(); x = x->Parent()) {
        const auto& siblings = x->Parent()->Children();
        std::size_t i = 0;
        while (i < siblings.size() && siblings[i].get() != x) ++i;
        order.push_back(i);
    }
    order.push_back(RootIndex(scene, x));
    std::reverse(order.begin(), order.end());
    return order;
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
    struct Root {
        Canvas* canvas;
        std::vector<std::size_t> order;
    };
    std::vector<Root> canvases;
    for (Canvas* c : Canvas::Enabled())
        if (c->gameObject().GetScene() == &scene && c->gameObject().activeInHierarchy() && IsRoot(*c))
            canvases.push_back({c, {}});
    // Sorting order first, then scene order among equals.
    if (canvases.size() > 1)
        for (Root& r : canvases) r.order = SceneOrder(scene, r.canvas->gameObject());
    std::sort(canvases.begin(), canvases.end(), [](const Root& a, const Root& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.order < b.order;
    });
    std::vector<UiNode> out;
    for (const Root& r : canvases) {
        const Canvas* c = r.canvas;
        SceneObject& o = c->gameObject();
        // Groups above the canvas still count.
        CanvasGroup::State groups = o.Parent() ? CanvasGroup::StateOf(*o.Parent()) : CanvasGroup::State{};
        Walk(o, RectTransform::RootFrame(o), groups, *c, true, out);
    }
    return out;
}

}  // namespace Platform
