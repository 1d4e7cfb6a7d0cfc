#pragma once
// The root of a screen-space overlay UI. Its subtree is laid out against the
// whole screen, scaled so that the reference resolution fills it: match 0
// follows the screen's width, 1 its height, between the two blends them.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Platform {

class Canvas : public Component {
public:
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.0f;  // 0..1
    bool scaleWithScreenSize = true;  // false: one canvas unit is one pixel
    int sortingOrder = 0;             // higher draws on top

    ~Canvas() override;
    void OnEnable() override;
    void OnDisable() override;
    // The canvases that are enabled on active objects (of any scene), so the UI
    // pass finds its root canvases without searching every object.
    static const std::vector<Canvas*>& Enabled();

    // Canvas units to pixels.
    float ScaleFactor() const;
    // A canvas inside another canvas lays out as part of that one.
    bool IsRootCanvas() const;

    // The screen's size in pixels, set by the host (window size; 1280x720 headless).
    static void SetScreenSize(int width, int height);
    static int ScreenWidth();
    static int ScreenHeight();

    static float ScaleFor(Vec2 screen, Vec2 reference, float match);
};

}  // namespace Platform
