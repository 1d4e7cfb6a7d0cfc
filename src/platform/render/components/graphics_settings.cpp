#include "platform/render/components/graphics_settings.h"

#include <algorithm>

namespace Platform {
namespace {
GraphicsValues& V() {
    static GraphicsValues v;
    return v;
}
DisplayCaps& D() {
    static DisplayCaps d;
    return d;
}
}  // namespace

const std::vector<GraphicsQualityLevel>& GraphicsSettings::Levels() {
    // Each level is a step a player can name: Very Low and Low have contact shadows only and light
    // per vertex (Low with smoothed edges, sharper textures and mirrors); Medium brings the sun's
    // shadows, per-pixel light and sky reflections; High multisamples and softens the shadows;
    // Very High samples more and draws finer shadows and finer models; Ultra's shadows reach twice as
    // far down the street (a map twice as large keeps them as sharp), with softer edges and finer models still.
    // Low and Medium draw a mirror's picture at no more than 256 texels a side (a shop window seen in
    // passing); High and above at the mirror's own size.
    static const std::vector<GraphicsQualityLevel> levels = {
        // name, samples, texture limit, vsync, pixel lights, draw distance, mirrors, shadow map, taps, shadow
        // reach, smoothing, sky reflections, level-of-detail bias, largest mirror picture, 3D picture's scale,
        // frames between a mirror's pictures
        {"Very Low", 0, 2, 0, 0, 90, false, 0, 1, 30, false, false, 2, 0, 0.5f},
        {"Low", 0, 1, 0, 0, 160, true, 0, 1, 30, true, false, 1.5, 256, 0.5f, 2},
        {"Medium", 0, 0, 1, 1, 320, true, 1024, 1, 30, true, true, 1, 256, 1, 2},
        {"High", 2, 0, 1, 1, 0, true, 1024, 4, 30, false, true, 1},
        {"Very High", 4, 0, 1, 1, 0, true, 2048, 4, 30, false, true, 0.75},
        {"Ultra", 8, 0, 1, 1, 0, true, 4096, 9, 60, false, true, 0.5}};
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
    v.drawDistance = l.drawDistance;
    v.reflections = l.reflections;
    v.shadowResolution = l.shadowResolution;
    v.shadowTaps = l.shadowTaps;
    v.shadowReach = l.shadowReach;
    v.fxaa = l.fxaa;
    v.skyReflections = l.skyReflections;
    v.lodBias = l.lodBias;
    v.reflectionSize = l.reflectionSize;
    v.renderScale = l.renderScale;
    v.reflectionInterval = l.reflectionInterval;
    return true;
}

void GraphicsSettings::SetAntiAliasing(int samples) {
    V().antiAliasing = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 0;
}
void GraphicsSettings::SetTextureLimit(int levels) { V().textureLimit = std::max(levels, 0); }
void GraphicsSettings::SetVSyncCount(int count) { V().vSyncCount = std::clamp(count, 0, 4); }
void GraphicsSettings::SetPixelLightCount(int count) { V().pixelLightCount = std::max(count, 0); }
int GraphicsSettings::ReflectionSize(int wanted) {
    const int limit = Values().reflectionSize;
    return limit > 0 ? std::min(wanted, limit) : wanted;
}

void GraphicsSettings::SetShadows(int resolution, int taps, float reach) {
    V().shadowResolution = std::max(resolution, 0);
    V().shadowReach = std::clamp(reach, 30.0f, 120.0f);
    V().shadowTaps = taps >= 9 ? 9 : taps >= 4 ? 4 : 1;
}
void GraphicsSettings::SetInvertCulling(bool invert) { V().invertCulling = invert; }

void GraphicsSettings::SetResolution(int width, int height, bool fullscreen) {
    auto& v = V();
    if (width <= 0 || height <= 0) return;
    v.width = width;
    v.height = height;
    v.fullscreen = fullscreen;
    ++v.resolutionRequests;
}

const DisplayCaps& GraphicsSettings::Display() { return D(); }
void GraphicsSettings::SetDisplay(DisplayCaps caps) { D() = std::move(caps); }

std::string GraphicsSettings::CannotShow(int width, int height, bool fullscreen) {
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (width <= 0 || height <= 0) return "The size " + size + " is not a screen size";
    const auto& modes = D().modes;
    if (modes.empty()) return {};
    if (fullscreen || D().fullscreenOnly) {
        for (const auto& m : modes)
            if (m.width == width && m.height == height) return {};
        return "The display has no " + size + " mode";
    }
    int maxW = 0, maxH = 0;
    for (const auto& m : modes) {
        maxW = std::max(maxW, m.width);
        maxH = std::max(maxH, m.height);
    }
    if (width > maxW || height > maxH)
        return "A " + size + " window does not fit the " + std::to_string(maxW) + " x " + std::to_string(maxH) +
               " display";
    return {};
}

std::string GraphicsSettings::CannotSample(int samples) {
    if (samples <= 0 || samples <= D().maxSamples) return {};
    if (D().maxSamples < 2) return "This machine draws without anti-aliasing only";
    return "This machine draws at most " + std::to_string(D().maxSamples) + " samples";
}

void GraphicsSettings::Reset() {
    V() = GraphicsValues{};
    D() = DisplayCaps{};
}

}  // namespace Platform
