#pragma once
// Places a UI object inside its parent's rectangle: the anchors pick a point
// (or a stretch) of the parent's rect, the pivot is the point of this rect that
// sits at anchoredPosition from the anchors, sizeDelta adds to the anchors'
// span. Units are canvas units; the canvas scale turns them into pixels. The
// object's local scale (x, y) scales the rect about its pivot and its subtree.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/ui_rect.h"

namespace Platform {

// A laid-out rect on screen and the scale (canvas units to pixels) inside it.
struct UiFrame {
    UiRect rect;
    Vec2 scale{1, 1};
};

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // This rect inside a parent frame.
    UiFrame Layout(const UiFrame& parent) const;
    // The pixel rect on screen (origin bottom-left).
    UiRect ScreenRect() const;

    // The frame of an object: the screen for a root canvas, its own rect when
    // it has a RectTransform, else its parent's frame.
    static UiFrame FrameOf(const SceneObject& object);
    // The screen frame of the canvas that holds an object (screen with scale 1 when none does).
    static UiFrame RootFrame(const SceneObject& object);
};

}  // namespace Platform
