// Every generated asset has one generator, which writes it whole: a hand edit of
// a generated file fails scripts/gen-assets --check, which names the generator
// and the file; the files kept by hand are no generator's business.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct HandEdit {
    const char* generator;
    const char* file;  // below the copy's root
};

// One file of each generator.
const HandEdit kEdits[] = {
    {"scripts/gen-cars.py", "assets/Prefabs/Cars/00-hatchback.json"},
    {"scripts/gen-city.py", "assets/Prefabs/CityScene/Driver.json"},
    {"scripts/gen-levels.py", "assets/Prefabs/Levels/Level01.json"},
    {"scripts/make-ui-windows", "assets/Prefabs/UI/SettingsWindow.json"},
    {"scripts/make-textures", "assets/textures/asphalt.png"},
    {"scripts/make-sprites", "assets/sprites/coin.png"},
};

std::string RunShell(const std::string& command, int& status) {
    std::string out;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return out;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    status = pclose(p);
    return out;
}

TEST(GeneratedAssets, AHandEditFailsTheCheckWithTheGeneratorsName) {
    const fs::path src(TORVIK_SOURCE_DIR);
    const fs::path root = fs::path(TORVIK_BINARY_DIR) / ("gen-assets-copy-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "packaging");
    fs::copy(src / "assets", root / "assets", fs::copy_options::recursive);
    fs::copy(src / "packaging" / "icons", root / "packaging" / "icons", fs::copy_options::recursive);
    for (const auto& e : kEdits) std::ofstream(root / e.file, std::ios::app) << " ";
    // The driving scene is kept by hand: an edit of it is nobody else's.
    std::ofstream(root / "assets" / "scenes" / "City.json", std::ios::app) << "\n";

    // The sprites drawn by this very code are taken from the build's cache (the data check keeps them
    // there): the copy's files are compared with the same bytes, without drawing them again.
    const fs::path cache = fs::path(TORVIK_BINARY_DIR) / "gen-cache";
    int status = 0;
    const std::string out = RunShell("TORVIK_GEN_CACHE='" + cache.string() + "' python3 " +
                                         (src / "scripts" / "gen-assets").string() + " --check --root " + root.string(),
                                     status);
    EXPECT_NE(status, 0) << out;
    for (const auto& e : kEdits)
        EXPECT_NE(out.find(std::string(e.generator) + ": out of date"), std::string::npos) << e.generator << "\n" << out;
    for (const auto& e : kEdits) EXPECT_NE(out.find(e.file), std::string::npos) << e.file << "\n" << out;
    EXPECT_EQ(out.find("City.json"), std::string::npos) << out;

    fs::remove_all(root);
}

}  // namespace
