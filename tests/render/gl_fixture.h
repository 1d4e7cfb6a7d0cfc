/*
 * Builds the device and renderer before a suite's first test and puts resolution, sampling,
 * culling and light count back before each test, so a change made by one does not reach the next.
 * If the device cannot be made, device_ stays null and SetUp reports the kept reason.
 */
#pragma once
// One offscreen device per test suite; the suite is skipped when this machine
// cannot make any OpenGL 3.3 context.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/graphics_device.h"
#include "platform/render/graphics_error.h"
#include "platform/render/renderer.h"
#include "support/skip_or_fail.h"

namespace RenderTest {

inline constexpr int Width = 160;
inline constexpr int Height = 120;

class GlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Must come before SDL starts its video system, which reads the variable then. The final 1
        // replaces a value already set.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        try {
            Platform::DeviceOptions o;
            o.width = Width;
            o.height = Height;
            o.offscreen = true;
            device_ = std::make_unique<Platform::GraphicsDevice>(o);
            renderer_ = std::make_unique<Platform::Renderer>(*device_);
        } catch (const Platform::GraphicsError& e) {
            skipReason_ = e.what();
        }
    }
    static void TearDownTestSuite() {
        // The renderer was built on the device, so it is destroyed first.
        renderer_.reset();
        device_.reset();
    }
    void SetUp() override {
        if (!device_) TORVIK_SKIP_OR_FAIL("no OpenGL context: " << skipReason_);
        device_->SetMsaaSamples(0);
        device_->SetResolution(Width, Height, false);
        renderer_->SetInvertCulling(false);
        renderer_->SetPixelLightCount(1);
        renderer_->BeginFrame();
    }

    static std::string OutPath(const std::string& name) { return std::string(TORVIK_BINARY_DIR) + "/" + name; }

    static inline std::unique_ptr<Platform::GraphicsDevice> device_;
    static inline std::unique_ptr<Platform::Renderer> renderer_;
    static inline std::string skipReason_;
};

}  // namespace RenderTest
