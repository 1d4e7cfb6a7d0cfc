/*
 * Builds the clock texts used by the running countdown and the result windows.
 */
#include "game/level_text.h"

#include <cmath>
#include <fmt/format.h>

namespace TorvikGame::LevelText {

std::string Shortest(float value) { return fmt::format("{}", value); }

std::string Padded(const std::string& part, float value) { return value < 10 ? "0" + part : part; }

std::string Clock(float minutes, float seconds) {
    // Seconds are cut, not rounded: Clock(2, 5.9) gives "02:05", and 59.9 shows as 59 rather than
    // 60.
    const float whole = std::trunc(seconds);
    return Padded(Shortest(minutes), minutes) + ":" + Padded(fmt::format("{}", static_cast<int>(whole)), whole);
}

}  // namespace TorvikGame::LevelText
