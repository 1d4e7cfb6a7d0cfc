#pragma once
// The window (or hidden offscreen surface) with its OpenGL 3.3 core context.
// Everything is drawn into a back buffer of the screen resolution; Present()
// scales it into the window, so resolution, anti-aliasing and vsync can change
// while running and a headless run reads back exactly what a window would show.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/image.h"

namespace Platform {

class GlFramebuffer;

struct DeviceOptions {
    std::string title = "Torvik Parking";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool fullscreen = false;
    bool offscreen = false;  // hidden window: nothing shown, reading back still works
    int vsyncCount = 0;      // 0 off, 1 every vertical blank, 2 every second one
    int msaaSamples = 0;     // 0, 2, 4 or 8; used by the renderer for scene passes
};

class GraphicsDevice {
public:
    // Throws GraphicsError naming the video driver when no GL 3.3 context can be made.
    explicit GraphicsDevice(const DeviceOptions& options = {});
    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    // Screen resolution: the size of the back buffer that cameras and the UI draw into.
    int Width() const;
    int Height() const;
    glm::ivec2 WindowSize() const;  // the window's drawable size in pixels
    bool Fullscreen() const { return fullscreen_; }
    bool Offscreen() const { return offscreen_; }
    // The sizes the window's display can show, distinct and smallest first (none offscreen).
    std::vector<glm::ivec2> DisplayModes() const;

    // Changes the screen resolution and full-screen state (the window follows unless offscreen).
    void SetResolution(int width, int height, bool fullscreen);
    // The window was resized by the user: the back buffer follows it.
    void Resize(int width, int height);

    void SetVSyncCount(int count);  // applied at once; negative values are taken as 0
    int VSyncCount() const { return vsync_; }
    // Multisample count for scene rendering: 0, 2, 4 or 8 (others are rounded down to one of these,
    // and to what the driver supports).
    void SetMsaaSamples(int samples);
    int MsaaSamples() const { return msaa_; }
    int MaxMsaaSamples() const { return maxSamples_; }

    // Binds the back buffer as the draw target with a full viewport.
    void BindScreen();
    // Shows the back buffer in the window and swaps.
    void Present();
    // The back buffer as RGBA8, top row first.
    Image ReadPixels() const;

    std::string VideoDriver() const { return driver_; }
    std::string GlRenderer() const;

    // Internal: the back buffer framebuffer, for the renderer and the UI painter.
    const GlFramebuffer& BackBuffer() const { return *backBuffer_; }

private:
    void CreateBackBuffer(int width, int height);

    void* window_ = nullptr;   // SDL_Window*
    void* context_ = nullptr;  // SDL_GLContext
    std::unique_ptr<GlFramebuffer> backBuffer_;
    std::string driver_;
    bool fullscreen_ = false;
    bool offscreen_ = false;
    int vsync_ = 0;
    int msaa_ = 0;
    int maxSamples_ = 0;
    bool ownsVideoInit_ = false;
};

}  // namespace Platform
