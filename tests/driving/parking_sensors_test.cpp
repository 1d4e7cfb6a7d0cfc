// The parking sensors as a script hears them, on the real level 2: the car backed
// slowly down its lane towards the barrier behind the bay. The beep rate is silent
// while the barrier is far, rises as it nears and ends in the steady tone; with the
// sensors switched off in the settings they keep quiet all the way.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/run_game.h"

namespace {

struct Sample {
    double rear = 0, rate = 0;
};

// Level 2's start, into reverse, a short push and then a creep: a touch of throttle every 0.4 s.
std::string BackTowardsTheBarrier(bool sensorsOn) {
    std::ostringstream s;
    if (!sensorsOn) s << "pref set ParkingSensors 0\n";
    s << "pref set LevelID 1\nwait 3\nsend SceneEvents.SendLoadLevels\nwait 7\nexpect scene City\n"
         "key down r\nwait 0.02\nkey up r\naxis Vertical 0.3\nwait 2.4\n";
    for (int i = 0; i < 40; ++i) {
        s << "axis Vertical 0.25\nwait 0.2\n";
        s << "print field tag:Player ParkingSensors rearDistance\nprint field tag:Player ParkingSensors rate\n";
        s << "axis Vertical 0\nwait 0.2\n";
        s << "print field tag:Player ParkingSensors rearDistance\nprint field tag:Player ParkingSensors rate\n";
    }
    return s.str();
}

double ValueOf(const std::string& line) { return std::stod(line.substr(line.rfind('=') + 1)); }

std::vector<Sample> Samples(const std::string& out) {
    std::vector<Sample> samples;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        if (line.find("ParkingSensors rearDistance =") != std::string::npos) samples.push_back({ValueOf(line), -1});
        else if (line.find("ParkingSensors rate =") != std::string::npos && !samples.empty())
            samples.back().rate = ValueOf(line);
    }
    return samples;
}

}  // namespace

TEST(ParkingSensors, TheBeepRateRisesAsTheCarBacksTowardsTheBarrierOfLevel2) {
    const std::string script = TestSupport::WriteTemp("sensors-level-02.txt", BackTowardsTheBarrier(true));
    const auto run = TestSupport::RunGameExe({"--script", script, "--prefs", ":memory:"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::vector<Sample> samples = Samples(run.out);
    ASSERT_EQ(samples.size(), 80u) << run.out;
    int beeping = 0;
    double lastRate = 0, lastRear = 99;
    for (const Sample& s : samples) {
        SCOPED_TRACE(testing::Message() << "rear " << s.rear << " m, rate " << s.rate);
        if (s.rear >= 1.5) {
            EXPECT_EQ(s.rate, 0) << "silent while the barrier is beyond 1.5 m";
        }
        if (s.rear < 0.3) {
            EXPECT_EQ(s.rate, 20) << "the steady tone within 0.3 m";
        }
        if (s.rate > 0 && s.rate < 20) ++beeping;
        // Within the range only the barrier is near: it only nears, and the rate only rises with it.
        if (s.rear >= 1.5) continue;
        EXPECT_LE(s.rear, lastRear + 0.01);
        if (s.rear < lastRear - 0.01) {
            EXPECT_GE(s.rate, lastRate);
        }
        lastRate = s.rate;
        lastRear = s.rear;
    }
    EXPECT_GE(beeping, 5) << "beeps heard faster and faster on the way in";
    EXPECT_LT(samples.front().rear, 3.01);
    EXPECT_EQ(samples.back().rate, 20) << "the barrier reached: the steady tone";
}

TEST(ParkingSensors, SwitchedOffInTheSettingsTheyKeepQuiet) {
    const std::string script = TestSupport::WriteTemp("sensors-level-02-off.txt", BackTowardsTheBarrier(false));
    const auto run = TestSupport::RunGameExe({"--script", script, "--prefs", ":memory:"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::vector<Sample> samples = Samples(run.out);
    ASSERT_EQ(samples.size(), 80u) << run.out;
    EXPECT_LT(samples.back().rear, 0.3) << "the distance is still measured";
    for (const Sample& s : samples) EXPECT_EQ(s.rate, 0) << "rear " << s.rear;
}
