#pragma once
// A running scene built from JSON text with the UI and input systems in the frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/data/registry.h"
#include "platform/data/scene_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/input/input.h"
#include "platform/input/input_state_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/register_ui.h"
#include "platform/ui/ui_system.h"

namespace UiTest {

// Counts the calls that wired events make ("Test.Counter", operations Hit and Got).
class Counter : public Platform::Component {
public:
    int hits = 0;
    int lastInt = -1;
    void Hit() { ++hits; }
    void Got(int v) {
        ++hits;
        lastInt = v;
    }
};

inline void RegisterTestTypes() {
    Platform::RegisterUiComponents();
    Platform::Register<Counter>("Test.Counter").Operation("Hit", &Counter::Hit).Operation("Got", &Counter::Got);
}

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        Platform::Input::Reset();
        Platform::EventSystem::Reset();
        Platform::Canvas::SetScreenSize(1280, 720);
        Platform::Engine::AddSystem(&input);
        Platform::Engine::AddSystem(&ui);
        ui.SetBuildsDrawList(true);  // as with a window: what the tests read is what would be drawn
    }
    void TearDown() override {
        Platform::Engine::Shutdown();
        Platform::Input::Reset();
        Platform::Canvas::SetScreenSize(1280, 720);
    }

    Platform::Scene& Load(const std::string& json) {
        auto result = Platform::SceneBuilder::BuildFromText(json, "Test", "test.json");
        EXPECT_EQ(result.error, "");
        if (!result.scene) throw std::runtime_error(result.error);
        Platform::Engine::SetActiveScene(std::move(result.scene));
        return *Platform::Engine::ActiveScene();
    }
    Platform::Scene& scene() { return *Platform::Engine::ActiveScene(); }
    template <class T> T& Get(const std::string& path) {
        Platform::SceneObject* o = scene().Find(path);
        if (!o || !o->GetComponent<T>()) throw std::runtime_error("test scene has no such component at " + path);
        return *o->GetComponent<T>();
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) Platform::Engine::RunFrame(1.0 / 60);
    }
    // A mouse click at a screen point over two frames.
    void MouseClick(Platform::Vec2 p) {
        Platform::Input::InjectMousePosition(p);
        Platform::Input::InjectMouseButton(0, true);
        Frames();
        Platform::Input::InjectMouseButton(0, false);
        Frames();
    }

    Platform::InputStateSystem input;
    Platform::UiSystem ui;
};

}  // namespace UiTest
