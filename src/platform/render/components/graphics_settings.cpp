#include "platform/render/components/graphics_settings.h"

#include <algorithm>

namespace Platform {
namespace {
GraphicsValues& V() {
    static GraphicsValues v;
    return v;
}
}  // namespace

const std::vector<GraphicsQualityLevel>& GraphicsSettings::Levels() {
    static const std::vector<GraphicsQualityLevel> levels = {
        {"Very Low", 0, 2, 0, 0}, {"Low", 0, 1, 0, 0},      {"Medium", 0, 0, 1, 1},
        {"High", 2, 0, 1, 1},     {"Very High", 4, 0, 1, 1}, {"Ultra", 8, 0, 1, 1}};
    return levels;
}

std::vector<std::string> GraphicsSettings::QualityNames() {
    std::vector<std::string> out;
    for (const auto& l : Levels()) out.push_back(l.name);
    return out;
}

const GraphicsValues& GraphicsSettings::Values() { return V(); }

bool GraphicsSettings::SetQualityLevel(int level, bool) {
    if (level < 0 || level >= static_cast<int>(Levels().size())) return false;
    const auto& l = Levels()[static_cast<size_t>(level)];
    auto& v = V();
    v.qualityLevel = level;
    v.antiAliasing = l.antiAliasing;
    v.textureLimit = l.textureLimit;
    v.vSyncCount = l.vSyncCount;
    v.pixelLightCount = l.pixelLightCount;
    return true;
}

void GraphicsSettings::SetAntiAliasing(int samples) {
    V().antiAliasing = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 0;
}
void GraphicsSettings::SetTextureLimit(int levels) { V().textureLimit = std::max(levels, 0); }
void GraphicsSettings::SetVSyncCount(int count) { V().vSyncCount = std::clamp(count, 0, 4); }
void GraphicsSettings::SetPixelLightCount(int count) { V().pixelLightCount = std::max(count, 0); }
void GraphicsSettings::SetInvertCulling(bool invert) { V().invertCulling = invert; }

void GraphicsSettings::SetResolution(int width, int height, bool fullscreen) {
    auto& v = V();
    if (width <= 0 || height <= 0) return;
    v.width = width;
    v.height = height;
    v.fullscreen = fullscreen;
    ++v.resolutionRequests;
}

void GraphicsSettings::Reset() { V() = GraphicsValues{}; }

}  // namespace Platform
