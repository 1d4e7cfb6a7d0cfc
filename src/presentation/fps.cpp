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

// Bottom left, under every control of the garage and the drive (the steering wheel, the
// settings button) and clear of the level's buttons at the top left.
void FPS::OnOverlay(Platform::Overlay& overlay) {
    const int w = overlay.ScreenWidth(), h = overlay.ScreenHeight();
    const float s = static_cast<float>(std::max(12, h / 45));  // 16 on a 720-pixel-high screen
    const float pad = s * 0.4f;
    const float y = static_cast<float>(h) - s - pad;
    const bool slow = SlowerThanRealTime();
    // On a dark plate of its own, readable over any ground.
    const std::string text = Format(realDeltaTime), speed = slow ? FormatSpeed(Speed()) : std::string();
    const float chars = static_cast<float>(std::max(text.size(), speed.size()));
    const float lines = slow ? 2.0f : 1.0f;
    overlay.Box({0, y - s * (lines - 1) - pad * 0.5f, chars * s * 0.6f + 2 * pad, s * lines + pad * 1.5f},
                Platform::Color{0.06f, 0.08f, 0.10f, 0.7f}, "rounded");
    overlay.Label({pad, y, static_cast<float>(w) / 2, s}, text, s, slow ? Amber : color,
                  Platform::TextAlignment::LowerLeft);
    if (slow)
        overlay.Label({pad, y - s, static_cast<float>(w) / 2, s}, speed, s, Amber,
                      Platform::TextAlignment::LowerLeft);
}
