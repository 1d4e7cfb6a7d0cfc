#pragma once
// What the game asks of the graphics, process-wide and without a device:
// quality level, anti-aliasing, texture limit, vertical sync, pixel lights,
// screen resolution and the inversion of triangle culling. The drawing side
// applies the values every frame; headless runs just keep them.
#include <string>
#include <vector>

namespace Platform {

struct GraphicsQualityLevel {
    std::string name;
    int antiAliasing = 0;     // 0, 2, 4 or 8 samples
    int textureLimit = 0;     // mip levels skipped
    int vSyncCount = 1;
    int pixelLightCount = 1;  // 0: the light is evaluated per vertex
    float drawDistance = 0;   // metres beyond which nothing is drawn; 0: the camera's far plane
    bool reflections = true;  // planar mirrors render their reflection
    int shadowResolution = 0; // texels of the sun's shadow map a side; 0: contact shadows only
    int shadowTaps = 1;       // depth comparisons a pixel: 1, 4 or 9 (softer edges)
    float shadowReach = 30;   // metres the sun's shadows reach from what the camera looks at
    bool fxaa = false;        // edge smoothing after the frame when not multisampled
    bool skyReflections = true;  // paint and glass reflect the sky
    float lodBias = 1;        // above 1: coarser levels of detail sooner
    int reflectionSize = 0;   // the most texels a side of a mirror's picture; 0: the mirror's own size
    float renderScale = 1;    // the 3D picture's share of the screen's width and height, stretched over it
    int reflectionInterval = 1;  // a mirror's picture is drawn again every this many frames
};

// What the machine can show, filled in by the drawing side when its window opens.
struct DisplayCaps {
    struct Mode {
        int width = 0, height = 0;
    };
    std::vector<Mode> modes;     // distinct sizes, smallest first; empty: not known (headless)
    int maxSamples = 8;          // the most multisamples the driver gives
    bool fullscreenOnly = false; // the platform has no windows (a phone): every size is full screen
    int launchWidth = 0, launchHeight = 0;  // the screen the game opened with
};

// The defaults are a first launch's: level "High" with its own values, until the
// settings window applies what the player saved over it.
struct GraphicsValues {
    int qualityLevel = 3;
    int antiAliasing = 2;
    int textureLimit = 0;
    int vSyncCount = 1;
    int pixelLightCount = 1;
    float drawDistance = 0;
    bool reflections = true;
    int shadowResolution = 1024;
    int shadowTaps = 4;
    float shadowReach = 30;
    bool fxaa = false;
    bool skyReflections = true;
    float lodBias = 1;
    int reflectionSize = 0;
    float renderScale = 1;
    int reflectionInterval = 1;
    bool invertCulling = false;
    // Requested screen resolution; 0 keeps the window's.
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    unsigned resolutionRequests = 0;  // counts SetResolution calls, so the same size asked again still applies
};

class GraphicsSettings {
public:
    static const std::vector<GraphicsQualityLevel>& Levels();  // "Very Low" .. "Ultra"
    static std::vector<std::string> QualityNames();
    static const GraphicsValues& Values();

    // Takes all values of a level; false (nothing changed) when out of range.
    static bool SetQualityLevel(int level, bool applyExpensiveChanges = true);
    static int QualityLevel() { return Values().qualityLevel; }
    static void SetAntiAliasing(int samples);  // rounded down to 0, 2, 4 or 8
    static void SetTextureLimit(int levels);   // negative taken as 0
    static void SetVSyncCount(int count);      // clamped to 0..4
    static void SetPixelLightCount(int count); // negative taken as 0
    static int PixelLightCount() { return Values().pixelLightCount; }
    // The sun's shadow map (0: contact shadows only), its comparisons a pixel and its reach in metres.
    static void SetShadows(int resolution, int taps, float reach = 30);
    static void SetInvertCulling(bool invert);
    static bool InvertCulling() { return Values().invertCulling; }
    static void SetResolution(int width, int height, bool fullscreen);
    static float DrawDistance() { return Values().drawDistance; }
    static bool Reflections() { return Values().reflections; }
    // Texels a side of a mirror's picture that asks for `wanted`: no more than the level allows.
    static int ReflectionSize(int wanted);
    // A mirror's picture is drawn again every this many frames (1: every frame).
    static int ReflectionInterval() { return Values().reflectionInterval; }

    static const DisplayCaps& Display();
    static void SetDisplay(DisplayCaps caps);
    // Why the machine cannot show this size (empty when it can): larger than the display in a window,
    // or not one of the display's modes in full screen.
    static std::string CannotShow(int width, int height, bool fullscreen);
    // Why it cannot draw this many samples (empty when it can).
    static std::string CannotSample(int samples);

    static void Reset();
};

}  // namespace Platform
