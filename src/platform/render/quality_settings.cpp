/*
 * Holds a list of quality presets and a working copy of the chosen one. SetLevel replaces the
 * working copy, the single setters adjust it within its limits, and nothing reaches the device or
 * renderer until Apply is called.
 */
#include "platform/render/quality_settings.h"

#include <algorithm>
#include <stdexcept>

#include "platform/render/graphics_device.h"
#include "platform/render/renderer.h"

namespace Platform {

namespace {

// Rounds down to 8, 4, 2 or 0: 6 gives 4, and 1 or a negative count gives 0.
int RoundSamples(int samples) {
    if (samples >= 8) return 8;
    if (samples >= 4) return 4;
    if (samples >= 2) return 2;
    return 0;
}

}  // namespace

// Index 3 makes "High" the starting level.
QualitySettings::QualitySettings()
    : QualitySettings({{"Very Low", 0, 2, 0, 0},
                       {"Low", 0, 1, 0, 0},
                       {"Medium", 0, 0, 1, 1},
                       {"High", 2, 0, 1, 1},
                       {"Very High", 4, 0, 1, 1},
                       {"Ultra", 8, 0, 1, 1}},
                      3) {}

QualitySettings::QualitySettings(std::vector<QualityLevel> levels, int current) : levels_(std::move(levels)) {
    // Must come before the range check, whose message would compute size() - 1 on an empty list
    // and wrap around.
    if (levels_.empty()) throw std::invalid_argument("quality settings need at least one level");
    if (current < 0 || current >= static_cast<int>(levels_.size()))
        throw std::invalid_argument("quality level " + std::to_string(current) + " is out of range 0.." +
                                    std::to_string(levels_.size() - 1));
    SetLevel(current);
}

std::vector<std::string> QualitySettings::Names() const {
    std::vector<std::string> names;
    for (const auto& l : levels_) names.push_back(l.name);
    return names;
}

bool QualitySettings::SetLevel(int index, bool /*applyExpensiveChanges*/) {
    // A bad index changes nothing and returns false.
    if (index < 0 || index >= static_cast<int>(levels_.size())) return false;
    level_ = index;
    current_ = levels_[static_cast<size_t>(index)];
    // Passing the preset's values through the setters applies the same limits to them. The preset
    // in levels_ stays as given, so choosing a level again discards single adjustments.
    SetAntiAliasing(current_.antiAliasing);
    SetTextureLimit(current_.textureLimit);
    SetVSyncCount(current_.vSyncCount);
    SetPixelLightCount(current_.pixelLightCount);
    return true;
}

void QualitySettings::SetAntiAliasing(int samples) { current_.antiAliasing = RoundSamples(samples); }
void QualitySettings::SetTextureLimit(int levels) { current_.textureLimit = std::max(0, levels); }
// -1 becomes 0 and 7 becomes 4.
void QualitySettings::SetVSyncCount(int count) { current_.vSyncCount = std::clamp(count, 0, 4); }
void QualitySettings::SetPixelLightCount(int count) { current_.pixelLightCount = std::max(0, count); }

void QualitySettings::Apply(GraphicsDevice& device, Renderer& renderer) const {
    device.SetMsaaSamples(current_.antiAliasing);
    device.SetVSyncCount(current_.vSyncCount);
    renderer.SetTextureLimit(current_.textureLimit);
    renderer.SetPixelLightCount(current_.pixelLightCount);
}

}  // namespace Platform
