#pragma once
// Small text helpers shared by the level's clocks and result windows.
#include <string>

namespace TorvikGame::LevelText {

// The shortest decimal text that reads back as the same float: 2 -> "2", 2.5 -> "2.5".
std::string Shortest(float value);
// A clock part: a "0" in front of values below 10 ("07", "12").
std::string Padded(const std::string& part, float value);
// minutes and whole seconds as "MM:SS".
std::string Clock(float minutes, float seconds);

}  // namespace TorvikGame::LevelText
