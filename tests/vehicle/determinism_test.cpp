// The same drive gives the same state, in this process and in two others.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/runtime/state_hash.h"
#include "vehicle/car_world.h"

namespace VehicleTest {
namespace {

class Determinism : public CarWorld {
protected:
    // Two cars and a few boxes to hit, driven by a fixed script; the hash of the scene after it.
    std::string DriveScript() {
        Ground();
        for (int i = 0; i < 6; ++i) {
            auto& crate = Box("Crate" + std::to_string(i), {-2.0f + i * 0.8f, 0.4f, 14}, {0.6f, 0.8f, 0.6f});
            crate.SetActive(false);
            crate.AddComponent<RigidBody>().mass = 30;
            crate.SetActive(true);
        }
        Spawn("", {3, 0, -4});
        VehicleController* other = vc;
        Spawn("", {0, 0, 0});
        const struct { float throttle, steer; bool hand; double seconds; } script[] = {
            {1, 0, false, 2.5}, {1, 0.4f, false, 1}, {-1, 0, false, 1.5}, {-1, -1, false, 2},
            {0, 0, true, 1}, {1, 1, false, 1.5}, {0, 0, false, 2}};
        for (const auto& s : script) {
            const int n = int(s.seconds * 60 + 0.5);
            for (int i = 0; i < n; ++i) {
                vc->SetInputs(s.throttle, s.steer, s.hand);
                other->SetInputs(s.throttle * 0.5f, -s.steer, false);
                Engine::RunFrame(1.0 / 60.0);
            }
        }
        return StateHashText(scene);
    }
};

// Run only by the parent below, in a process of its own (hence disabled in a
// plain run); writes its hash where it is told.
TEST_F(Determinism, DISABLED_Child) {
    const char* out = std::getenv("TORVIK_DRIVE_HASH_FILE");
    ASSERT_NE(out, nullptr) << "runs as a child of SameDriveSameHashInTwoProcesses";
    std::ofstream(out) << DriveScript();
}

TEST_F(Determinism, SameDriveSameHashInTwoProcesses) {
    const std::string here = DriveScript();
    std::array<std::string, 2> hashes;
    for (int run = 0; run < 2; ++run) {
        const std::string file = std::string(TORVIK_BINARY_DIR) + "/drive-hash-" + std::to_string(run) + ".txt";
        std::remove(file.c_str());
        const std::string cmd = "TORVIK_DRIVE_HASH_FILE=" + file +
                                " /proc/" + std::to_string(getpid()) + "/exe --gtest_also_run_disabled_tests --gtest_filter=Determinism.DISABLED_Child > /dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        std::ifstream in(file);
        std::getline(in, hashes[std::size_t(run)]);
        std::remove(file.c_str());
    }
    EXPECT_EQ(hashes[0].size(), 16u);
    EXPECT_EQ(hashes[0], hashes[1]);
    EXPECT_EQ(hashes[0], here);
}

TEST_F(Determinism, TheHashSeesABodyMoveByAMillimetre) {
    Ground();
    Spawn();
    Drive(0, 0, false, 2);
    const std::string before = StateHashText(scene);
    car->GetTransform().localPosition.x += 0.002f;
    EXPECT_NE(StateHashText(scene), before);
}

}  // namespace
}  // namespace VehicleTest
