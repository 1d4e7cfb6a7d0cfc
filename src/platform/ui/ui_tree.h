#pragma once
// The visible UI of a scene in drawing order: root canvases by sorting order
// (scene order among equals), each subtree depth first. Only active objects,
// enabled graphics and graphics under a canvas take part. Drawing and hit
// tests both walk this one list, so what a player sees is what a click hits.
#include <vector>

#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace Platform {

class Scene;
class Canvas;

struct UiNode {
    Graphic* graphic = nullptr;
    UiFrame frame;              // pixels, origin bottom-left
    CanvasGroup::State groups;  // of the canvas groups above it
    const Canvas* canvas = nullptr;
};

std::vector<UiNode> CollectUi(const Scene& scene);

}  // namespace Platform
