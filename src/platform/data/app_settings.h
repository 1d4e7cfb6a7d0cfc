#pragma once
// The application settings file (assets/settings.json): the store identifier,
// the ad-mediation key, the build list of scenes and the simulated network.
#include <string>
#include <utility>
#include <vector>

namespace Platform {

struct AppSettings {
    std::string applicationId = "com.torvik.parking";
    std::string adNetworkKey = "7b0c94e3a";
    std::vector<std::string> scenes{"Startup", "Garage", "City"};
    std::string adSimulation;   // "fill=1,latency=0.5,..." for the simulated network
    int headlessFrameRate = 60;
    int windowWidth = 1280;
    int windowHeight = 720;
    // Physics: fixed steps a second, the most steps one slow frame may run, and
    // the pairs of layers whose objects pass through each other.
    int physicsRate = 50;
    int maxPhysicsSteps = 8;
    std::vector<std::pair<int, int>> ignoredLayerCollisions;

    // Reads the file; on a fault returns false with error naming file and path,
    // and leaves the defaults in place.
    static bool Load(const std::string& file, AppSettings& out, std::string& error);
};

}  // namespace Platform
