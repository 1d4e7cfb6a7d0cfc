/*
 * Opens an SDL window with a GL context and keeps a separate back buffer that drawing goes into.
 * Present() copies that buffer to the window, scaled to fit, and binds it again for the next
 * frame. The constructor marks the context as alive before it makes any GL object, and the
 * destructor undoes the steps in reverse. Changing the resolution replaces the back buffer, so its
 * contents and GL names do not survive.
 */
#include "platform/render/graphics_device.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>

#include "platform/render/gl_context.h"
#include "platform/render/gl_framebuffer.h"
#include "platform/render/graphics_error.h"

namespace Platform {

namespace {

// Prefers the driver SDL is running; before video has started there is none, so error messages
// fall back to the environment variable.
std::string RequestedDriver() {
    const char* d = SDL_GetCurrentVideoDriver();
    if (d) return d;
    const char* env = std::getenv("SDL_VIDEODRIVER");
    return env ? env : "default";
}

// Keeps the largest allowed count within both limits: 6 asked with a maximum of 8 gives 4, and 8
// asked with a maximum of 4 gives 4. Anything below 2 gives 0.
int RoundSamples(int samples, int maxSamples) {
    int s = 0;
    for (int allowed : {2, 4, 8})
        if (samples >= allowed && allowed <= maxSamples) s = allowed;
    return s;
}

}  // namespace

GraphicsDevice::GraphicsDevice(const DeviceOptions& o) : backBuffer_(std::make_unique<GlFramebuffer>()) {
    if (o.width <= 0 || o.height <= 0)
        throw GraphicsError("window size must be positive, got " + std::to_string(o.width) + "x" +
                            std::to_string(o.height));
    // GlContext tracks a single live generation, so a second device would make the first one's
    // names look foreign.
    if (GlContext::Alive()) throw GraphicsError("a graphics device already exists; only one is supported");
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw GraphicsError("cannot start SDL video with driver '" + RequestedDriver() + "': " + SDL_GetError());
        // Remembered so that video is shut down only if this device started it; a host that
        // initialised SDL keeps it running.
        ownsVideoInit_ = true;
    }
    driver_ = RequestedDriver();
    offscreen_ = o.offscreen;
    fullscreen_ = o.fullscreen;

    // SDL reads these attributes when the window and context are created, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the back buffer has its own depth
    // The window's own surface stays single-sampled, which lets Present() blit into it at a
    // different size.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= o.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.fullscreen && !o.offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                          o.height, flags);
    if (!window) {
        // The message is copied before the cleanup calls, which could replace SDL's last error.
        std::string err = SDL_GetError();
        if (ownsVideoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw GraphicsError("cannot create an OpenGL window with video driver '" + driver_ + "': " + err);
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(window);
    if (!ctx) {
        std::string err = SDL_GetError();
        SDL_DestroyWindow(window);
        if (ownsVideoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw GraphicsError("cannot create an OpenGL 3.3 core context with video driver '" + driver_ + "': " + err);
    }
    window_ = window;
    context_ = ctx;
    SDL_GL_MakeCurrent(window, ctx);
    // epoxy reports the version as major times 10 plus minor, so 3.3 is 33; the query needs the
    // context to be current.
    if (epoxy_gl_version() < 33) {
        const int v = epoxy_gl_version();
        SDL_GL_DeleteContext(ctx);
        SDL_DestroyWindow(window);
        if (ownsVideoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw GraphicsError("video driver '" + driver_ + "' gave OpenGL " + std::to_string(v / 10) + "." +
                            std::to_string(v % 10) + ", 3.3 is needed");
    }
    // From here on new GL objects carry this generation; made earlier, they would be stamped 0 and
    // never be deleted.
    GlContext::Begin();
    // The limit must be known before SetMsaaSamples(), which rounds against it; at its initial 0
    // every request would become 0.
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
    SetVSyncCount(o.vsyncCount);
    SetMsaaSamples(o.msaaSamples);
    CreateBackBuffer(o.width, o.height);
}

GraphicsDevice::~GraphicsDevice() {
    // Must come before End(): once no generation is alive, Destroy() forgets the names without
    // deleting them.
    backBuffer_->Destroy();
    GlContext::End();
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    if (ownsVideoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GraphicsDevice::CreateBackBuffer(int width, int height) {
    FramebufferSpec spec;
    spec.width = width;
    spec.height = height;
    backBuffer_->Create(spec);
    // New storage has undefined contents, so it is bound and cleared to opaque black before anyone
    // draws or presents it.
    BindScreen();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

int GraphicsDevice::Width() const { return backBuffer_->Width(); }
int GraphicsDevice::Height() const { return backBuffer_->Height(); }

glm::ivec2 GraphicsDevice::WindowSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    return {w, h};
}

std::vector<glm::ivec2> GraphicsDevice::DisplayModes() const {
    std::vector<glm::ivec2> out;
    if (offscreen_) return out;
    const int display = SDL_GetWindowDisplayIndex(static_cast<SDL_Window*>(window_));
    // A negative index means SDL could not tell the display; the list is then empty.
    const int count = display < 0 ? 0 : SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(display, i, &m) != 0 || m.w <= 0 || m.h <= 0) continue;
        const glm::ivec2 size(m.w, m.h);
        // SDL lists one size several times when refresh rates or pixel formats differ, so repeats
        // are dropped.
        if (std::find(out.begin(), out.end(), size) == out.end()) out.push_back(size);
    }
    std::sort(out.begin(), out.end(), [](glm::ivec2 a, glm::ivec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return out;
}

void GraphicsDevice::SetResolution(int width, int height, bool fullscreen) {
    if (width <= 0 || height <= 0)
        throw GraphicsError("screen resolution must be positive, got " + std::to_string(width) + "x" +
                            std::to_string(height));
    auto* window = static_cast<SDL_Window*>(window_);
    fullscreen_ = fullscreen;
    if (!offscreen_) {
        // Desktop full screen keeps the display's own mode; the requested size then applies to the
        // back buffer alone and Present() scales it up or down.
        SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        if (!fullscreen) SDL_SetWindowSize(window, width, height);
    } else {
        SDL_SetWindowSize(window, width, height);
    }
    // An unchanged size keeps the buffer and the picture in it.
    if (width != Width() || height != Height()) CreateBackBuffer(width, height);
}

void GraphicsDevice::Resize(int width, int height) {
    if (width <= 0 || height <= 0) return;  // minimised windows report zero sizes
    if (width != Width() || height != Height()) CreateBackBuffer(width, height);
}

void GraphicsDevice::SetVSyncCount(int count) {
    vsync_ = std::clamp(count, 0, 4);
    // A driver may refuse intervals above 1; syncing to every blank is then the fallback, while
    // VSyncCount() still reports the clamped request.
    if (SDL_GL_SetSwapInterval(vsync_) != 0 && vsync_ > 1) SDL_GL_SetSwapInterval(1);
}

void GraphicsDevice::SetMsaaSamples(int samples) { msaa_ = RoundSamples(samples, maxSamples_); }

void GraphicsDevice::BindScreen() {
    glBindFramebuffer(GL_FRAMEBUFFER, backBuffer_->Fbo());
    glViewport(0, 0, Width(), Height());
}

void GraphicsDevice::Present() {
    const glm::ivec2 win = WindowSize();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor box limits both clears and blits, so one left on by a UI pass would cut the
    // picture.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, win.x, win.y);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (win.x > 0 && win.y > 0) {
        // Letterbox: keep the back buffer's aspect inside the window.
        const float scale = std::min(static_cast<float>(win.x) / Width(), static_cast<float>(win.y) / Height());
        // A 1280x720 buffer in a 1000x1000 window gets scale 0.78125, so w is 1000 and h is 562
        // after truncation; x is 0 and y is 219, leaving black bars above and below.
        const int w = static_cast<int>(Width() * scale), h = static_cast<int>(Height() * scale);
        const int x = (win.x - w) / 2, y = (win.y - h) / 2;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, backBuffer_->Fbo());
        // At equal size the pixels are copied exactly; linear filtering is used only when the
        // picture is really scaled.
        glBlitFramebuffer(0, 0, Width(), Height(), x, y, x + w, y + h, GL_COLOR_BUFFER_BIT,
                          (w == Width() && h == Height()) ? GL_NEAREST : GL_LINEAR);
    }
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
    // Drawing after a present must land in the back buffer again, not in the window's surface.
    BindScreen();
}

Image GraphicsDevice::ReadPixels() const { return backBuffer_->ReadPixels(); }

std::string GraphicsDevice::GlRenderer() const {
    const GLubyte* r = glGetString(GL_RENDERER);
    return r ? reinterpret_cast<const char*>(r) : "";
}

}  // namespace Platform
