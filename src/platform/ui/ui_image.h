#pragma once
// An image: a sprite by name (the painter resolves it) or a plain rect, in a
// colour, optionally filled only in part (a bar or an emptying circle).
#include <string>

#include "platform/ui/graphic.h"

namespace Platform {

class UiImage : public Graphic {
public:
    std::string sprite;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;  // clamped to 0..1 when drawn
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Corner radius in canvas units of a box without a picture (plain or "rounded"); 0: the default.
    float cornerRadius = 0;
    // Degrees the picture is turned about its centre, clockwise on screen (a steering wheel); 0: upright.
    float rotation = 0;

    void SetFillAmount(float amount);
    void SetSprite(std::string name) { sprite = std::move(name); }

    void Describe(const UiFrame& frame, float groupAlpha, UiDrawItem& item) const override;
};

}  // namespace Platform
