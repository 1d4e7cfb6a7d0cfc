#pragma once
// What shows the game: a window with rendering, input and sound, or an
// offscreen surface for screenshots of headless runs.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/engine.h"

namespace Platform {

struct Options;
struct AppSettings;

class Presenter : public EngineSystem {
public:
    // offscreen: no window (headless screenshots). False with error when it cannot open.
    virtual bool Open(const Options& options, const AppSettings& settings, bool offscreen, std::string& error) = 0;
    // Reads window and input events; false when the player closed the window.
    virtual bool PumpEvents() = 0;
    virtual bool Screenshot(const std::string& path, std::string& error) = 0;
    virtual void Close() = 0;
};

using PresenterFactory = std::function<std::unique_ptr<Presenter>()>;

}  // namespace Platform
