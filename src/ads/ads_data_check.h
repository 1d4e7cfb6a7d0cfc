#pragma once
// Checks of advertising components in built scene data, for --check-data:
// every rewarded unlock needs its own stored v4 UUID key, and ad breaks need
// intervals and a countdown template that can work.
#include <string>
#include <vector>

namespace Platform {
class Scene;
}

namespace TorvikGame::Ads {

// Appends one "file: object 'path': reason" line per fault.
void CheckAdsScene(const Platform::Scene& scene, const std::string& file, std::vector<std::string>& errors);

}  // namespace TorvikGame::Ads
