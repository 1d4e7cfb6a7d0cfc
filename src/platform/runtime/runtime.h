#pragma once
// The front door: options, settings, the preference store, the scene build
// list, then the frame loop in a window or headless (a script or the demo).
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/presenter.h"

namespace Platform {

class Scene;

struct GameHooks {
    std::function<void()> registerComponents;
    // Settings the game takes from the application settings (the ad key).
    std::function<void(const AppSettings&)> applySettings;
    // Extra checks of a built scene for --check-data; append "file: reason" lines.
    std::function<void(const Scene&, const std::string& file, std::vector<std::string>& errors)> checkScene;
    // Extra checks of the asset folder as a whole for --check-data (the pictures).
    std::function<void(const std::string& root, std::vector<std::string>& errors)> checkAssets;
    // The script that takes a replay from the start-up scene into its level (the store is the log's).
    std::string replayPrelude;
    PresenterFactory presenter;  // may be empty: no window, no screenshots
};

int RunGame(int argc, const char* const* argv, const GameHooks& hooks);

// Validates every scene and template file under the asset root.
std::vector<std::string> CheckData(const GameHooks& hooks, int& scenes, int& templates);

}  // namespace Platform
