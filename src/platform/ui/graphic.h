#pragma once
// Base of the visible UI elements (images, texts): a colour, whether pointer
// rays stop at it, and a tint that the controls set for their state.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_draw_list.h"

namespace Platform {

class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;

    // Set by controls (state colours, a toggle's check mark), multiplied into the colour.
    Color tint;

    UiRect ScreenRect() const { return RectTransform::FrameOf(gameObject()).rect; }
    Color DrawColor(float groupAlpha) const;

    // This graphic's draw item inside its laid-out frame (kind, rect and colour are set by the caller).
    virtual void Describe(const UiFrame& frame, float groupAlpha, UiDrawItem& item) const = 0;
};

}  // namespace Platform
