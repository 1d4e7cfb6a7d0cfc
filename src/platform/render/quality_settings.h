#pragma once
// Named quality levels and the values in force. A level sets all values at
// once; the settings window then changes single ones (anti-aliasing, texture
// limit, vsync). Apply() hands them to the device and the renderer.
#include <string>
#include <vector>

namespace Platform {

class GraphicsDevice;
class Renderer;

struct QualityLevel {
    std::string name;
    int antiAliasing = 0;     // multisamples: 0, 2, 4 or 8
    int textureLimit = 0;     // mip levels skipped: 0 full resolution, 1 half, 2 quarter...
    int vSyncCount = 1;       // 0 off, 1 every blank, 2 every second blank
    int pixelLightCount = 1;  // 0: the light is evaluated per vertex
};

class QualitySettings {
public:
    // Six levels, "Very Low" to "Ultra", starting at "High".
    QualitySettings();
    // Throws std::invalid_argument when levels is empty or current is out of range.
    QualitySettings(std::vector<QualityLevel> levels, int current);

    const std::vector<QualityLevel>& Levels() const { return levels_; }
    std::vector<std::string> Names() const;
    int Level() const { return level_; }
    // Takes the values of level `index`; false (nothing changed) when out of range. Changing
    // anti-aliasing is cheap here, so applyExpensiveChanges only exists for callers that pass it.
    bool SetLevel(int index, bool applyExpensiveChanges = true);

    int AntiAliasing() const { return current_.antiAliasing; }
    void SetAntiAliasing(int samples);  // rounded down to 0, 2, 4 or 8
    int TextureLimit() const { return current_.textureLimit; }
    void SetTextureLimit(int levels);   // negative taken as 0
    int VSyncCount() const { return current_.vSyncCount; }
    void SetVSyncCount(int count);      // clamped to 0..4
    int PixelLightCount() const { return current_.pixelLightCount; }
    void SetPixelLightCount(int count); // negative taken as 0

    void Apply(GraphicsDevice& device, Renderer& renderer) const;

private:
    std::vector<QualityLevel> levels_;
    int level_ = 0;
    QualityLevel current_;
};

}  // namespace Platform
