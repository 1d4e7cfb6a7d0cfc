/*
 * Runs pointer events at the input step and turns the active scene into a draw list at the render
 * step. The build tints controls first, then collects graphics, an open drop-down and overlays, so
 * later items lie on top.
 */
#include "platform/ui/ui_system.h"

#include "platform/engine/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/event_system.h"
#include "platform/ui/overlay.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_tree.h"

namespace Platform {

void UiSystem::OnInput() {
    if (Scene* scene = Engine::ActiveScene()) EventSystem::Process(*scene);
}

void UiSystem::OnRender() {
    // Emptied before the check, so no old frame remains when nothing is built or no scene is
    // active.
    _list.items.clear();
    if (!_buildsDrawList) return;
    if (Scene* scene = Engine::ActiveScene()) BuildDrawList(*scene, _list);
}

void UiSystem::SetBuildsDrawList(bool on) {
    _buildsDrawList = on;
    if (!on) _list.items.clear();
}

void UiSystem::OnSceneChanged(Scene*) {
    EventSystem::Reset();
    // Items point at their source objects, which may not outlive the old scene.
    _list.items.clear();
}

void UiSystem::BuildDrawList(Scene& scene, UiDrawList& out) {
    out.screenWidth = Canvas::ScreenWidth();
    out.screenHeight = Canvas::ScreenHeight();
    out.items.clear();

    // A visual may switch a selectable off: tint a copy of the list.
    const std::vector<Selectable*> selectables = Selectable::Enabled();
    // Must come before the graphics are described, since Describe reads the tint set here.
    for (Selectable* s : selectables)
        if (s->gameObject().GetScene() == &scene) s->UpdateVisuals();

    for (const UiNode& n : CollectUi(scene)) {
        UiDrawItem item;
        n.graphic->Describe(n.frame, n.groups.alpha, item);
        item.rect = ToTopLeft(n.frame.rect, out.screenHeight);
        item.color = n.graphic->DrawColor(n.groups.alpha);
        item.source = &n.graphic->gameObject();
        if (item.color.a <= 0.0f) continue;  // nothing to see; it may still take pointers
        if (item.kind == UiDrawItem::Kind::Text && item.text.runs.empty()) continue;
        out.items.push_back(std::move(item));
    }

    if (Dropdown* open = Dropdown::Open(); open && open->gameObject().GetScene() == &scene) open->DescribeList(out);

    Overlay overlay(out);
    // Gathered before any overlay runs, because an OnOverlay may destroy or disable other
    // components. The token tells whether the pointer still stands, so it is tested before the
    // component is touched.
    std::vector<std::pair<Component*, std::weak_ptr<Component*>>> drawers;
    scene.ForEachObject([&](SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        for (auto& c : o.Components())
            if (c->IsActiveAndEnabled()) drawers.emplace_back(c.get(), c->Token());
    });
    for (auto& [c, token] : drawers)
        if (!token.expired() && c->IsActiveAndEnabled()) c->OnOverlay(overlay);
}

}  // namespace Platform
