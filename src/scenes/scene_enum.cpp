/*
 * Converts scene values to text and back. A value outside the enumeration becomes its digits,
 * which parse back to the same value.
 */
#include "scenes/scene_enum.h"

#include <charconv>

namespace TorvikGame::Scenes {

std::string SceneName(SceneEnum scene) {
    switch (scene) {
        case SceneEnum::Garage: return "Garage";
        case SceneEnum::Levels: return "Levels";
        case SceneEnum::City: return "City";
    }
    // A number outside the enumeration prints as that number.
    return std::to_string(static_cast<std::int32_t>(scene));
}

SceneEnum ParseSceneEnum(std::string_view text) {
    if (text == "Garage") return SceneEnum::Garage;
    if (text == "Levels") return SceneEnum::Levels;
    if (text == "City") return SceneEnum::City;
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "2" gives City, while "2x" stops at the x and falls
    // through to Garage, as does a number too large for 32 bits.
    if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) return static_cast<SceneEnum>(value);
    return SceneEnum::Garage;
}

}  // namespace TorvikGame::Scenes
