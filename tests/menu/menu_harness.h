#pragma once
// The garage's components headless: the real garage scene, or a small scene of
// the test's own over car templates written into a temporary asset folder.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/data/scene_builder.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "support/game_harness.h"

namespace MenuTest {

namespace fs = std::filesystem;

// A car template laid out as the garage expects: body (with its mesh), wheels, and a third part.
inline std::string CarTemplate(int i, bool withAudio = false) {
    std::string audio = withAudio ? R"(,"components":[{"type":"Platform.VehicleAudio"}])" : "";
    return R"({"name":"Test Car )" + std::to_string(i) + "\"" + audio +
           R"(,"children":[{"name":"Body","children":[{"name":"Mesh"}]},{"name":"Wheels","children":[
              {"name":"W0"},{"name":"W1"},{"name":"W2"},{"name":"W3"}]},{"name":"Part","position":[0,0.5,)" +
           std::to_string(i) + "]}]}";
}

class MenuHarness : public TestSupport::GameHarness {
protected:
    fs::path root = fs::path(TORVIK_BINARY_DIR) / ("menu-assets-" + std::to_string(::getpid()));

    void TearDown() override {
        TestSupport::GameHarness::TearDown();
        Platform::Resources::ClearCache();
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // N car templates Prefabs/Cars/TestCar0.. in a folder of the test's own, which becomes the asset root.
    void WriteCars(int n, bool withAudio = false) {
        fs::create_directories(root / "Prefabs" / "Cars");
        for (int i = 0; i < n; ++i)
            std::ofstream(root / "Prefabs" / "Cars" / ("TestCar" + std::to_string(i) + ".json")) << CarTemplate(i, withAudio);
        Platform::Resources::ClearCache();
        Platform::Resources::SetRoot(root.string());
    }

    static std::string Records(const std::vector<int>& prices) {
        std::string out;
        for (std::size_t i = 0; i < prices.size(); ++i)
            out += std::string(i ? "," : "") + R"({"Prefab":"Prefabs/Cars/TestCar)" + std::to_string(i) +
                   R"(","Price":)" + std::to_string(prices[i]) + "}";
        return "[" + out + "]";
    }

    // The browser over these cars, a lock overlay and the play button; plus extra objects.
    static std::string BrowserScene(const std::vector<int>& prices, const std::string& extra = "") {
        return R"({"name":"Stand","components":[{"type":"TorvikGame.Menu.CarSelection",
                     "fields":{"_carsTransform":"Stand","_carsData":)" + Records(prices) + R"(}}]},
                  {"name":"Events","components":[{"type":"SceneEvents"},{"type":"TorvikGame.Menu.MenuUIEvents"}]},
                  {"name":"Lock","components":[{"type":"Platform.UI.CanvasGroup"},{"type":"Lock"}]},
                  {"name":"Play","components":[{"type":"Platform.UI.RectTransform"},{"type":"Platform.UI.Image"},
                     {"type":"Platform.UI.Button"},{"type":"TorvikGame.Menu.PlayButton"}]})" +
               (extra.empty() ? "" : "," + extra);
    }

    // Builds and runs a scene from object entries; the test may reach in before it runs.
    static std::unique_ptr<Platform::Scene> Build(const std::string& objects) {
        auto r = Platform::SceneBuilder::BuildFromText(R"({"objects": [)" + objects + "]}", "MenuTest", "menu-test.json");
        EXPECT_TRUE(r.scene) << r.error;
        return std::move(r.scene);
    }
    static void Run(std::unique_ptr<Platform::Scene> scene) {
        ASSERT_TRUE(scene);
        Platform::Engine::SetActiveScene(std::move(scene));
        Frames(1);
    }

    template <class T> static T& Get(const std::string& path) {
        Platform::SceneObject* o = Find(path);
        EXPECT_NE(o, nullptr) << path;
        T* c = o ? o->GetComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << path;
        return *c;
    }
    static bool Active(const std::string& path) {
        Platform::SceneObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    // A player's click on the control at this path; false (with the reason logged) when it cannot be clicked.
    static bool Click(const std::string& path) {
        std::string why;
        const bool ok = Platform::EventSystem::ClickPath(Scene(), path, why);
        if (!ok) ADD_FAILURE() << "cannot click " << path << ": " << why;
        return ok;
    }
    static bool CanClick(const std::string& path) {
        std::string why;
        return Platform::EventSystem::ClickPath(Scene(), path, why);
    }
};

}  // namespace MenuTest
