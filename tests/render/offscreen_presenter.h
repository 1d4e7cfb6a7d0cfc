#pragma once
// The game's presenter on an offscreen 1280x720 surface, as a headless
// screenshot run opens it; null (with the reason) where no OpenGL context exists.
#include <memory>
#include <string>

#include "platform/data/app_settings.h"
#include "platform/runtime/options.h"
#include "platform/window/window_presenter.h"

namespace RenderTest {

inline std::unique_ptr<Platform::WindowPresenter> OpenOffscreenPresenter(std::string& error) {
    Platform::Options options;
    options.width = 1280;
    options.height = 720;
    auto presenter = std::make_unique<Platform::WindowPresenter>();
    if (!presenter->Open(options, Platform::AppSettings{}, true, error)) return nullptr;
    return presenter;
}

}  // namespace RenderTest
