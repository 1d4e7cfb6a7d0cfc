#pragma once
// The career's levels as the level table wrote them: Prefabs/Levels/Level01.json,
// Level02.json ... with no gap. A test that proves every level counts them here.
#include <cstdio>
#include <filesystem>
#include <string>

namespace TestSupport {

inline int CareerLevelCount(const std::string& assets) {
    for (int n = 0;; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "Level%02d.json", n + 1);
        if (!std::filesystem::exists(std::filesystem::path(assets) / "Prefabs" / "Levels" / name)) return n;
    }
}

}  // namespace TestSupport
