#pragma once
// Plain types of the 2D painter. UI coordinates are pixels of the target with
// the origin at the top-left corner and y growing downwards.
#include <glm/glm.hpp>

namespace Platform {

struct PixelRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    static PixelRect FromPosSize(glm::vec2 pos, glm::vec2 size) { return {pos, pos + size}; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    glm::vec2 Size() const { return max - min; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
};

// Where text sits inside its rectangle.
enum class TextAlign {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// How the painter fills part of an image (the UI's own FillMethod is the designer's choice of these).
enum class ImageFillMethod { Horizontal, Vertical, Radial360 };
// Horizontal: Left or Right; Vertical: Bottom or Top; Radial360: the side the sweep starts from.
enum class FillOrigin { Left, Right, Bottom, Top };

struct ImageFill {
    ImageFillMethod method = ImageFillMethod::Horizontal;
    FillOrigin origin = FillOrigin::Left;
    float amount = 1.0f;     // 0..1
    bool clockwise = true;   // Radial360 only
};

}  // namespace Platform
