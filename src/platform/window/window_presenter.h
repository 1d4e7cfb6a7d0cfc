#pragma once
// The game's window: an SDL window with its GL context (resizable, full screen
// on request, vsync), or a hidden offscreen surface for headless screenshots.
// Each frame it pumps input events before the frame and draws the frame in the
// render step (after the UI system has built its draw list).
#include <memory>

#include "platform/runtime/presenter.h"

namespace Platform {

class EventPump;
class GraphicsDevice;
class RenderSystem;

class WindowPresenter : public Presenter {
public:
    WindowPresenter();
    ~WindowPresenter() override;

    bool Open(const Options& options, const AppSettings& settings, bool offscreen, std::string& error) override;
    bool PumpEvents() override;
    bool Screenshot(const std::string& path, std::string& error) override;
    void Close() override;

    void OnRender() override;

    GraphicsDevice* Device() { return device_.get(); }
    RenderSystem* Renderer() { return render_.get(); }

private:
    std::unique_ptr<GraphicsDevice> device_;
    std::unique_ptr<RenderSystem> render_;
    std::unique_ptr<EventPump> pump_;
    void Draw();
    bool drawn_ = false;      // a frame is in the back buffer
    bool offscreen_ = false;  // offscreen, asked to draw a frame only for a picture
};

// The factory main() hands the runtime.
std::unique_ptr<Presenter> MakeWindowPresenter();

}  // namespace Platform
