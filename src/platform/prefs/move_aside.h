#pragma once
// Setting a damaged store aside: the file keeps its bytes under a new name.
#include <string>

namespace Platform {

// Renames path (and its -wal and -shm companions, when present) to
// "<path>.damaged-<YYYYMMDD-HHMMSS>", adding "-2", "-3"… when that name is taken.
// Returns the new name of the main file, or "" when it could not be renamed;
// error is filled whenever any of the files stayed where it was.
std::string MoveAside(const std::string& path, std::string& error);

}  // namespace Platform
