/*
 * Owns the graphics device, the render system that draws on it and the event pump that reads its
 * input. Open builds the three in that order and tells the canvas, the graphics settings and the
 * UI system about the new screen; Close takes it all down again. In between, OnRender draws and
 * presents each frame, unless the session draws only pictures, when Screenshot does the drawing
 * itself.
 */
#include "platform/window/window_presenter.h"

#include <cstdlib>

#include "platform/app/output_file.h"
#include "platform/data/app_settings.h"
#include "platform/data/resources.h"
#include "platform/render/components/graphics_settings.h"
#include "platform/render/graphics_device.h"
#include "platform/render/graphics_error.h"
#include "platform/runtime/host_systems.h"
#include "platform/runtime/options.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"
#include "platform/window/event_pump.h"
#include "platform/window/render_system.h"

namespace Platform {

// Both are defined here, where the member types are complete: the header only forward declares
// them, and unique_ptr cannot delete an incomplete type.
WindowPresenter::WindowPresenter() = default;
WindowPresenter::~WindowPresenter() { Close(); }

bool WindowPresenter::Open(const Options& options, const AppSettings& settings, bool offscreen, std::string& error) {
    // Opening twice is allowed: the earlier window goes first, and the flags start from false.
    Close();
    // Headless: Mesa's offscreen EGL driver needs no display (unless the caller chose a driver).
    if (offscreen && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    DeviceOptions o;
    // A width or height of zero or less in the options means the one from the settings, each on
    // its own.
    o.width = options.width > 0 ? options.width : settings.windowWidth;
    o.height = options.height > 0 ? options.height : settings.windowHeight;
    o.fullscreen = options.fullscreen && !offscreen;
    o.offscreen = offscreen;
    o.resizable = true;
    o.vsyncCount = offscreen ? 0 : GraphicsSettings::Values().vSyncCount;
    o.msaaSamples = GraphicsSettings::Values().antiAliasing;
    try {
        device_ = std::make_unique<GraphicsDevice>(o);
        render_ = std::make_unique<RenderSystem>(*device_, Resources::Root());
        pump_ = std::make_unique<EventPump>(*device_);
    } catch (const GraphicsError& e) {
        error = e.what();
        // The device may already exist when the render system or the pump throws, so the
        // half-built set is released. The message is copied out before that.
        Close();
        return false;
    }
    // The device is asked for its size, as it need not be the one requested above.
    Canvas::SetScreenSize(device_->Width(), device_->Height());
    DisplayCaps caps;
    for (const auto& m : device_->DisplayModes()) caps.modes.push_back({m.x, m.y});
    caps.maxSamples = device_->MaxMsaaSamples();
    caps.launchWidth = device_->Width();
    caps.launchHeight = device_->Height();
    GraphicsSettings::SetDisplay(std::move(caps));
    HostUi().SetBuildsDrawList(true);
    // scripts/make-pictures: no one sees the frames of an offscreen session, so
    // only those a picture is taken of are drawn (a session with screenshots then
    // runs as fast as one without).
    const char* onlyPictures = std::getenv("TORVIK_DRAW_ONLY_PICTURES");
    // An unset variable, an empty one and "0" all leave every frame drawn; the option alone is
    // enough to turn skipping on.
    offscreen_ = offscreen && (options.drawOnlyPictures ||
                               (onlyPictures && *onlyPictures && std::string(onlyPictures) != "0"));
    return true;
}

bool WindowPresenter::PumpEvents() { return pump_ ? pump_->Pump() : false; }

void WindowPresenter::OnRender() {
    if (render_ && !offscreen_) Draw();
}

void WindowPresenter::Draw() {
    render_->DrawFrame(&HostUi().DrawList());
    device_->Present();
    drawn_ = true;
    // The game may have asked for another resolution: the UI lays out for it next frame.
    Canvas::SetScreenSize(device_->Width(), device_->Height());
}

bool WindowPresenter::Screenshot(const std::string& path, std::string& error) {
    if (!device_) {
        error = "no window is open";
        return false;
    }
    try {
        // Draws first when there is no frame since Open or when OnRender skips them; otherwise the
        // last drawn frame is the picture.
        if (!drawn_ || offscreen_) Draw();
        const std::vector<std::uint8_t> png = device_->ReadPixels().EncodePng();
        if (!WriteWholeFile(path, png.data(), png.size(), error)) {
            error = "cannot write '" + path + "': " + error;
            return false;
        }
    } catch (const GraphicsError& e) {
        error = e.what();
        return false;
    }
    return true;
}

void WindowPresenter::Close() {
    // Undoes what Open switched on; without a device there is nothing to undo, so repeated calls
    // do no harm.
    if (device_) HostUi().SetBuildsDrawList(false);
    // The pump and the render system were built on a reference to the device, so they must go
    // before it.
    pump_.reset();
    render_.reset();
    device_.reset();
    drawn_ = false;
    offscreen_ = false;
}

std::unique_ptr<Presenter> MakeWindowPresenter() { return std::make_unique<WindowPresenter>(); }

}  // namespace Platform
