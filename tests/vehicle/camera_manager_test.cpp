/*
 * Steps one camera manager through a table of calls and checks after each which cameras are active
 * and where its index stands.
 */
#include <gtest/gtest.h>

#include "platform/engine/scene.h"
#include "platform/vehicle/camera_manager.h"

using namespace Platform;

TEST(CameraManager, NextCameraWrapsAndActivateLeavesTheIndexAlone) {
    Scene scene("Cams");
    std::vector<SceneObject*> cams;
    for (const char* n : {"A", "B", "C"}) cams.push_back(&scene.CreateRoot(n));
    auto& holder = scene.CreateRoot("Manager");
    auto& m = holder.AddComponent<CameraManager>();
    m.cameras = cams;
    auto active = [&] {
        std::string s;
        for (auto* c : cams) s += c->activeSelf() ? "1" : "0";
        return s;
    };
    // The steps build on each other. From index 2, "next" wraps to 0. Activating 2 shows C but
    // leaves the index at 0, and once changes are denied, "next" moves neither.
    const struct { const char* op; int arg; const char* expect; int index; } steps[] = {
        {"next", 0, "010", 1}, {"next", 0, "001", 2}, {"next", 0, "100", 0},
        {"activate", 2, "001", 0}, {"deny", 0, "001", 0}, {"next", 0, "001", 0},
    };
    for (auto& s : steps) {
        std::string op = s.op;
        if (op == "next") m.NextCamera();
        else if (op == "activate") m.ActivateCamera(s.arg);
        else m.allowChange = false;
        EXPECT_EQ(active(), s.expect) << op;
        EXPECT_EQ(m.currentIndex, s.index) << op;
    }
}
