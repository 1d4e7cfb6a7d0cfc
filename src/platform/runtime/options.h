#pragma once
// Command-line options of the game.
#include <cstdint>
#include <optional>
#include <string>

namespace Platform {

struct Options {
    bool headless = false;
    bool help = false;
    bool checkData = false;
    std::string prefsPath;          // empty: the user's data folder
    std::uint64_t seed = 1;
    std::string scriptPath;
    std::string screenshotPath;
    double screenshotAt = 0;
    std::string assetsDir;
    std::string adSimulation;       // overrides the settings file
    std::string logFile;            // empty: next to the preference store
    std::string audioOut;           // the mix to this WAV file instead of the speakers
    std::string recordPath;         // the career attempt's input log goes here
    std::string replayPath;         // plays this input log headless
    double seconds = 0;             // headless: stop after this long (0: demo length / script end)
    int frameRate = 0;              // headless frames a second (0: the settings file's, 60)
    bool fullscreen = false;
    int width = 0, height = 0;
    bool drawOnlyPictures = false;  // offscreen: draw only the frames a picture is taken of
};

struct OptionsResult {
    std::optional<Options> options;
    std::string error;  // one line, names the option
};

OptionsResult ParseOptions(int argc, const char* const* argv);
const char* UsageText();

}  // namespace Platform
