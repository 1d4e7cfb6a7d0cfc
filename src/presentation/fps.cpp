#include "presentation/fps.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/engine/time.h"
#include "platform/ui/overlay.h"

void FPS::OnUpdate() { deltaTime += (Platform::Time::deltaTime() - deltaTime) * 0.1f; }

std::string FPS::Format(float dt) {
    const float ms = dt * 1000.0f;
    const float fps = dt > 0 ? 1.0f / dt : INFINITY;
    if (!std::isfinite(fps)) return fmt::format("{:.1f} ms (Infinity fps)", ms);
    return fmt::format("{:.1f} ms ({:.0f} fps)", ms, fps);
}

void FPS::OnOverlay(Platform::Overlay& overlay) {
    const int w = overlay.ScreenWidth(), h = overlay.ScreenHeight();
    const int s = 2 * h / 30;  // 48 on a 720-pixel-high screen
    overlay.Label({0, 0, static_cast<float>(w), static_cast<float>(s)}, Format(deltaTime), static_cast<float>(s), color,
                  Platform::TextAlignment::UpperLeft);
}
