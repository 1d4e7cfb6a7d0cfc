// The preference keys are named once, in core/pref_keys.h: no call of the store
// in the game's code spells a key out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(PrefKeys, NoStoreCallOfTheGameSpellsAKeyOut) {
    const fs::path src = fs::path(TORVIK_SOURCE_DIR) / "src";
    const std::regex raw(R"(PlayerPrefs::\w+\(\s*")");
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const fs::path& p = entry.path();
        if (p.extension() != ".cpp" && p.extension() != ".h") continue;
        if (p.lexically_relative(src).begin()->string() == "platform") continue;  // the store itself
        ++files;
        std::ifstream in(p);
        int n = 0;
        for (std::string line; std::getline(in, line);) {
            ++n;
            EXPECT_FALSE(std::regex_search(line, raw))
                << p.lexically_relative(src).string() << ":" << n << ": a key from core/pref_keys.h instead: " << line;
        }
    }
    EXPECT_GT(files, 50);
}

}  // namespace
