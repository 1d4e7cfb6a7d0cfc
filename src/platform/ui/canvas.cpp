/*
 * Computes how many pixels one canvas unit covers and keeps the list of enabled canvases. The
 * screen size and the list are shared by all canvases, so a call to SetScreenSize changes the
 * result of every later ScaleFactor that scales with the screen.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {
int g_screenWidth = 1280;
int g_screenHeight = 720;

std::vector<Canvas*>& EnabledList() {
    static std::vector<Canvas*> list;
    return list;
}

void Forget(Canvas* c) {
    auto& list = EnabledList();
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
}
}  // namespace

Canvas::~Canvas() { Forget(this); }

void Canvas::OnEnable() {
    // Removing first keeps a canvas in the list once, even if it is enabled twice.
    Forget(this);
    EnabledList().push_back(this);
}

void Canvas::OnDisable() { Forget(this); }

const std::vector<Canvas*>& Canvas::Enabled() { return EnabledList(); }

float Canvas::ScaleFor(Vec2 screen, Vec2 reference, float match) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    match = std::clamp(match, 0.0f, 1.0f);
    // Blend in log space so that halving one side and doubling the other cancels out.
    const float w = std::log2(screen.x / reference.x);
    const float h = std::log2(screen.y / reference.y);
    // For a 2560x360 screen and a 1280x720 reference, w is 1 and h is -1; match 0.5 gives 2^0 = 1.
    return std::exp2(w + (h - w) * match);
}

float Canvas::ScaleFactor() const {
    if (!scaleWithScreenSize) return 1.0f;
    return ScaleFor(Vec2(g_screenWidth, g_screenHeight), referenceResolution, matchWidthOrHeight);
}

bool Canvas::IsRootCanvas() const {
    for (SceneObject* p = gameObject().Parent(); p; p = p->Parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::SetScreenSize(int width, int height) {
    // At least 1, because ScaleFor answers a zero side with a plain scale of 1.
    g_screenWidth = std::max(width, 1);
    g_screenHeight = std::max(height, 1);
}
int Canvas::ScreenWidth() { return g_screenWidth; }
int Canvas::ScreenHeight() { return g_screenHeight; }

}  // namespace Platform
