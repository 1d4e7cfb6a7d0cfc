#pragma once
// The names keys go by: "a".."z", "0".."9", "left", "right", "up", "down",
// "space", "return", "escape", "tab", "backspace", "left shift", "f1"..."f12" and
// a few more; a game controller's buttons are "pad a", "pad b", "pad x", "pad y",
// "pad start", "pad back", "pad left shoulder" ... "pad up" ... (the platform's
// back button is "escape"). Lookups ignore letter case.
#include <string>
#include <string_view>

namespace Platform {

// The lower-case form of a key name, or "" when no key has this name.
std::string CanonicalKeyName(std::string_view name);

}  // namespace Platform
