#pragma once
// Parsing the text of a scene, template or settings file. Values nested deeper
// than MaxJsonDepth are refused before anything walks the tree recursively.
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Platform {

constexpr std::size_t MaxJsonDepth = 256;

// Throws nlohmann::json::exception for text that is no JSON (or a number out of
// range) and DataError, naming the JSON path, for nesting deeper than MaxJsonDepth.
nlohmann::ordered_json ParseJsonText(const std::string& text);

}  // namespace Platform
