// The same drive at any frame rate: one input script, run by the game at 30, 50,
// 60, 90 and 144 frames a second with each car of the garage, ends with the car
// at the same simulated place and heading.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include <unistd.h>

#include "support/run_game.h"
#include "support/sweeps.h"

namespace {

const std::string kAssets = std::string(TORVIK_SOURCE_DIR) + "/assets";
// The first rate is the reference: the runs at 50, 60, 90 and 144 are each compared with the one
// at 30.
const int kRates[] = {30, 50, 60, 90, 144};
constexpr int kCars = 6;

// From rest (asleep, so the drive does not hang on the frame the car came in):
// throttle, a turn, a tap of the brake, the reverse key, backwards with the wheel
// turned, the handbrake; then the simulated pose.
std::string DriveScript(int car) {
    // Builds the script as text, one command a line. Only the car index varies, so the rates of
    // one car share the same input.
    std::ostringstream s;
    // Each key pressed is let go and the axis released before the last wait, so no input is held
    // when the pose is printed. The asleep check comes before the first key, so a car still
    // settling fails there and not as a difference in the pose.
    s << "pref set CarIndex " << car << "\n"
      << "pref set CurrentScene City\n"
         "wait 2.5\n"
         "call Transition TorvikGame.Scenes.SceneTransition SwitchSceneQuickly 2\n"
         "wait 2.5\n"
         "expect scene City\n"
         "expect field tag:Player Platform.RigidBody asleep = 1\n"
         "key down up\n"
         "wait 1.5\n"
         "key down right\n"
         "wait 0.7\n"
         "key up right\n"
         "axis Horizontal -0.35\n"
         "wait 0.66\n"
         "axis Horizontal release\n"
         "key up up\n"
         "key down down\n"
         "wait 0.9\n"
         "key up down\n"
         "key down space\n"
         "wait 1.2\n"
         "key up space\n"
         "key down r\n"
         "wait 0.02\n"
         "key up r\n"
         "key down up\n"
         "key down left\n"
         "wait 1.34\n"
         "key up left\n"
         "key up up\n"
         "key down space\n"
         "wait 1.5\n"
         "key up space\n"
         "wait 0.5\n";
    // Four lines of output, which Printed reads back; the test counts on exactly these names.
    for (const char* f : {"position.x", "position.y", "position.z", "heading"})
        s << "print field tag:Player Platform.RigidBody " << f << "\n";
    return s.str();
}

// Picks the printed fields out of the game's output by their prefix and skips other lines. For
// example, "tag:Player Platform.RigidBody heading = 91.5" becomes fields["heading"] = 91.5. A
// field printed twice keeps its last value.
std::map<std::string, double> Printed(const std::string& out) {
    std::map<std::string, double> fields;
    std::istringstream in(out);
    std::string line;
    const std::string prefix = "tag:Player Platform.RigidBody ";
    while (std::getline(in, line)) {
        if (line.rfind(prefix, 0) != 0) continue;
        const auto eq = line.find(" = ");
        if (eq == std::string::npos) continue;
        // The name lies between the prefix, which ends in a space, and the " = "; adding 3 steps
        // over that separator to the number. strtod gives 0 where no number follows.
        fields[line.substr(prefix.size(), eq - prefix.size())] = std::strtod(line.c_str() + eq + 3, nullptr);
    }
    return fields;
}

class SameDrive : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(SameDrive, EndsInTheSamePlaceAtEveryFrameRate) {
    const int car = GetParam();
    // The process id and the car keep tests running side by side from writing the same script.
    const std::string script = std::string(TORVIK_BINARY_DIR) + "/frame-rate-" + std::to_string(getpid()) + "-car" +
                               std::to_string(car) + ".txt";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the game starts.
    std::ofstream(script) << DriveScript(car);
    std::map<std::string, double> first;
    for (int rate : kRates) {
        const auto run = TestSupport::RunGameExe({"--script", script, "--prefs", ":memory:", "--assets", kAssets,
                                                  "--ads", "fill=0", "--frame-rate", std::to_string(rate)});
        // Shows at most the last 1500 characters of the error output.
        ASSERT_EQ(run.exitCode, 0) << rate << " Hz\n" << run.err.substr(run.err.size() > 1500 ? run.err.size() - 1500 : 0);
        const auto got = Printed(run.out);
        // All four fields must be there, since at() throws on a missing one.
        ASSERT_EQ(got.size(), 4u) << rate << " Hz printed:\n" << run.out;
        std::printf("[figure] car %d at %3d Hz: x %.4f y %.4f z %.4f heading %.3f\n", car, rate, got.at("position.x"),
                    got.at("position.y"), got.at("position.z"), got.at("heading"));
        // Empty only on the first pass, which has nothing to compare with yet.
        if (first.empty()) {
            first = got;
            continue;
        }
        const double dx = got.at("position.x") - first.at("position.x");
        const double dy = got.at("position.y") - first.at("position.y");
        const double dz = got.at("position.z") - first.at("position.z");
        EXPECT_LT(std::sqrt(dx * dx + dy * dy + dz * dz), 0.001) << "car " << car << " at " << rate << " Hz";
        double dh = std::fabs(got.at("heading") - first.at("heading"));
        // Headings wrap at 360, so take the shorter way round: 359.99 and 0.01 differ by 359.98,
        // which becomes 0.02.
        if (dh > 180) dh = 360 - dh;
        EXPECT_LT(dh, 0.05) << "car " << car << " at " << rate << " Hz";
    }
    std::remove(script.c_str());
}

// Each car is a test of its own, named by its index, such as Car0.
INSTANTIATE_TEST_SUITE_P(Garage, SameDrive, ::testing::ValuesIn(TestSupport::SweepCars(kCars)),
                         [](const auto& info) { return "Car" + std::to_string(info.param); });
