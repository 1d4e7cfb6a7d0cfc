/*
 * Turns a key name in any letter case into its one stored form by lowering it and looking it up in
 * a fixed set. The set is built on the first call and shared by later ones.
 */
#include "platform/input/key_names.h"

#include <algorithm>
#include <set>

namespace Platform {
namespace {

const std::set<std::string, std::less<>>& KnownKeys() {
    static const std::set<std::string, std::less<>> keys = [] {
        std::set<std::string, std::less<>> k = {
            "left", "right", "up", "down", "space", "return", "enter", "escape", "tab", "backspace",
            "delete", "insert", "home", "end", "page up", "page down", "left shift", "right shift",
            "left ctrl", "right ctrl", "left alt", "right alt", "-", "=", "[", "]", ";", "'", ",", ".", "/",
            "`", "\\",
            // A game controller's buttons.
            "pad a", "pad b", "pad x", "pad y", "pad start", "pad back", "pad left shoulder",
            "pad right shoulder", "pad left stick", "pad right stick", "pad up", "pad down", "pad left", "pad right"};
        for (char c = 'a'; c <= 'z'; ++c) k.insert(std::string(1, c));
        for (char c = '0'; c <= '9'; ++c) k.insert(std::string(1, c));
        for (int i = 1; i <= 12; ++i) k.insert("f" + std::to_string(i));
        return k;
    }();
    return keys;
}

}  // namespace

// "Page Up" gives "page up", while "pageup" is no key and gives an empty string.
std::string CanonicalKeyName(std::string_view name) {
    std::string lower(name);
    // The unsigned char matters: tolower on a negative char is undefined.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return KnownKeys().count(lower) ? lower : std::string();
}

}  // namespace Platform
