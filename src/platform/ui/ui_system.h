#pragma once
// The UI's part of the frame. At the input step it runs the event system
// (add it after the input system); at the render step, when something will
// draw it, it builds the frame's draw list: every canvas, then an open
// drop-down list, then the overlay pass (each running component's OnOverlay).
// Headless runs draw nothing and build no list.
#include "platform/engine/engine.h"
#include "platform/ui/ui_draw_list.h"

namespace Platform {

class UiSystem : public EngineSystem {
public:
    void OnInput() override;
    void OnRender() override;
    void OnSceneChanged(Scene* scene) override;

    // Off by default; the presenter that draws frames turns it on.
    void SetBuildsDrawList(bool on);
    bool BuildsDrawList() const { return _buildsDrawList; }

    const UiDrawList& DrawList() const { return _list; }
    // Builds the draw list of a scene now (also what OnRender does).
    static void BuildDrawList(Scene& scene, UiDrawList& out);

private:
    UiDrawList _list;
    bool _buildsDrawList = false;
};

}  // namespace Platform
