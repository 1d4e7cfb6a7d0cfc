#pragma once
// One stored preference and the in-memory table that serves every read.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Platform {

// The tag is also what the database keeps in its type column.
enum class PrefType : char { Int = 'i', Float = 'f', Text = 's' };

struct PrefValue {
    PrefType type = PrefType::Int;
    std::int32_t intValue = 0;
    float floatValue = 0.0f;
    std::string text;
};

// Lets reads look keys up by string_view without building a std::string.
struct PrefKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

using PrefMap = std::unordered_map<std::string, PrefValue, PrefKeyHash, std::equal_to<>>;

}  // namespace Platform
