/*
 * Works out where a UI object lies on screen: it walks up the parents to find the outermost
 * canvas, then lays out the RectTransforms below it from the top down, each frame feeding the
 * next. No frame is cached here, so every query walks the chain again.
 */
#include "platform/ui/rect_transform.h"

#include <vector>

#include "platform/ui/canvas.h"

namespace Platform {

UiFrame RectTransform::Layout(const UiFrame& parent) const {
    const Vec2 pMin = parent.rect.Min();
    const Vec2 pSize = parent.rect.Size();
    const Vec2 aMin = pMin + anchorMin * pSize;
    const Vec2 aMax = pMin + anchorMax * pSize;
    const Vec3 s3 = gameObject().GetTransform().localScale;
    const Vec2 own(s3.x, s3.y);
    // Anchors at 0.5 in an 800x600 parent with scale 2 span nothing, so a sizeDelta of 100x100
    // gives 200x200 pixels; with a centred pivot and no offset the rect starts at (300, 200).
    const Vec2 size = ((aMax - aMin) + sizeDelta * parent.scale) * own;
    const Vec2 pivotAt = aMin + (aMax - aMin) * pivot + anchoredPosition * parent.scale;
    const Vec2 min = pivotAt - size * pivot;
    UiFrame f;
    f.rect = UiRect{min.x, min.y, size.x, size.y};
    // Children receive the local scale through this frame, so it must not be applied to them a
    // second time.
    f.scale = parent.scale * own;
    return f;
}

UiRect RectTransform::ScreenRect() const { return FrameOf(gameObject()).rect; }

UiFrame RectTransform::RootFrame(const SceneObject& object) {
    const Canvas* root = nullptr;
    // There is no break: the last canvas found is the outermost, and nested ones do not set the
    // scale.
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    UiFrame f;
    f.rect = UiRect{0, 0, static_cast<float>(Canvas::ScreenWidth()), static_cast<float>(Canvas::ScreenHeight())};
    const float s = root ? root->ScaleFactor() : 1.0f;
    f.scale = Vec2(s, s);
    return f;
}

UiFrame RectTransform::FrameOf(const SceneObject& object) {
    // The chain below the root canvas, laid out from the top down.
    std::vector<const SceneObject*> chain;
    const SceneObject* rootCanvasObject = nullptr;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        chain.push_back(o);
        if (o->GetComponent<Canvas>()) rootCanvasObject = o;
    }
    UiFrame frame = RootFrame(object);
    bool below = rootCanvasObject == nullptr;  // objects above the root canvas do not count
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const SceneObject* o = *it;
        if (o == rootCanvasObject) {
            below = true;
            // The root canvas already has the screen as its frame, so its own RectTransform is
            // ignored.
            continue;
        }
        if (!below) continue;
        if (auto* rt = o->GetComponent<RectTransform>()) frame = rt->Layout(frame);
    }
    return frame;
}

}  // namespace Platform
