/*
 * Counts the career levels by probing numbered files from 1 upward.
 */
#include "core/career_levels.h"

#include <cstdio>
#include <filesystem>

#include "platform/data/resources.h"

namespace TorvikGame::CareerLevels {

int Count() {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(Platform::Resources::Root()) / "Prefabs" / "Levels";
    std::error_code ec;
    for (int n = 0;; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "Level%02d.json", n + 1);
        // With 01, 02 and 04 present this returns 2; a failed lookup ends the count too.
        if (!fs::is_regular_file(dir / name, ec)) return n;
    }
}

}  // namespace TorvikGame::CareerLevels
