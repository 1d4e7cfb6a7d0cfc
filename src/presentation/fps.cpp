#include "presentation/fps.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/engine/time.h"
#include "platform/ui/overlay.h"

void FPS::OnUpdate() {
    deltaTime += (Platform::Time::deltaTime() - deltaTime) * 0.1f;
    // Real time from the clock (simulated in a headless run, so runs repeat), not
    // the frame time the loop hands the game, which it caps after a stall.
    const double now = Platform::Time::realtimeSinceStartup();
    const float game = Platform::Time::unscaledDeltaTime();
    const float real = lastClock_ < 0 ? game : static_cast<float>(now - lastClock_);
    lastClock_ = now;
    if (realDeltaTime <= 0) {
        realDeltaTime = real;
        gameDeltaTime = game;
    } else {
        realDeltaTime += (real - realDeltaTime) * 0.1f;
        gameDeltaTime += (game - gameDeltaTime) * 0.1f;
    }
}

float FPS::Speed() const {
    if (realDeltaTime <= 0) return 1.0f;
    return std::clamp(gameDeltaTime / realDeltaTime, 0.0f, 1.0f);
}

std::string FPS::Format(float dt) {
    const float ms = dt * 1000.0f;
    const float fps = dt > 0 ? 1.0f / dt : INFINITY;
    if (!std::isfinite(fps)) return fmt::format("{:.1f} ms (Infinity fps)", ms);
    return fmt::format("{:.1f} ms ({:.0f} fps)", ms, fps);
}

std::string FPS::FormatSpeed(float speed) {
    return fmt::format("game at {:.0f}% of real time", std::clamp(speed, 0.0f, 1.0f) * 100.0f);
}

void FPS::OnOverlay(Platform::Overlay& overlay) {
    const int w = overlay.ScreenWidth(), h = overlay.ScreenHeight();
    const int s = 2 * h / 30;  // 48 on a 720-pixel-high screen
    const bool slow = SlowerThanRealTime();
    overlay.Label({0, 0, static_cast<float>(w), static_cast<float>(s)}, Format(realDeltaTime), static_cast<float>(s),
                  slow ? Amber : color, Platform::TextAlignment::UpperLeft);
    if (slow) {
        const float small = static_cast<float>(s) * 0.5f;
        overlay.Label({0, static_cast<float>(s), static_cast<float>(w), small}, FormatSpeed(Speed()), small, Amber,
                      Platform::TextAlignment::UpperLeft);
    }
}
