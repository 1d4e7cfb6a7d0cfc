// A planner for the level scripts: drives a level in-process along a few
// waypoints with a simple steering law, records the axes and keys it used as a
// script, and writes tests/levels/level-NN-win.txt. Not run by the suite:
//
//   LEVEL=3 CAR=0 ./build/test_levels --gtest_also_run_disabled_tests --gtest_filter='*Planner*'
//
// The recorded script is then checked by the suite with the real executable.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/parking_manager.h"
#include "platform/data/scene_builder.h"
#include "core/scene_events.h"
#include "platform/data/resources.h"
#include "platform/data/scene_manager.h"
#include "platform/input/input.h"
#include "platform/physics/rigid_body.h"
#include "platform/runtime/script.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"
#include "support/game_harness.h"

using namespace Platform;

namespace {

struct Waypoint {
    float x, z;    // in the level's frame: the start at the origin facing +z
    int dir;       // +1 forward, -1 backwards
    float speed;   // km/h to hold on the way
    int line = 0;  // 1: follow the straight line from the previous point (to arrive square), not head for the point
};

// The routes: the last point of each is where the car stops in the bay.
std::vector<Waypoint> Route(int level) {
    switch (level) {
        case 1: return {{0, 10, 1, 14}, {0, 21.5f, 1, 8}};
        case 2: return {{0.3f, 18, -1, 8}, {1.0f, 10, -1, 5}};
        case 3:  // forward past the bay's middle along the kerb, then straight back into it
            return {{0, 7, 1, 9}, {0, 14.5f, 1, 5}, {-2.2f, 17.4f, 1, 3}, {-3.3f, 19.4f, 1, 2}, {-3.2f, 23, 1, 2, 1},
                    {-3.2f, 20.6f, -1, 2, 1}};
        case 4: return {{0, 9, 1, 12}, {0.6f, 13, 1, 7}, {0.6f, 15.6f, 1, 5}, {-0.5f, 17.3f, 1, 4}, {-1.8f, 18.6f, 1, 3}, {-3.2f, 20, 1, 2}};
        case 5: return {{0, 13, 1, 10}, {1.2f, 20, 1, 7}, {1.2f, 34.8f, 1, 6}};
        case 6: return {{0, 12, 1, 12}, {0, 21.8f, 1, 7}};
        case 7: return {{0, 12, 1, 12}, {-0.6f, 17, 1, 7}, {-0.6f, 19.6f, 1, 5}, {0.5f, 21.3f, 1, 4}, {1.8f, 22.6f, 1, 3}, {3.2f, 24, 1, 2}};
        case 8: return {{0, 6, 1, 14}, {0, 18, 1, 14}, {0, 25.4f, 1, 6}};
        case 9: return {{0, 12, 1, 10}, {0, 24, 1, 6}, {0, 28.4f, 1, 4}};
        case 10:
            return {{0, 9, 1, 9}, {0, 16.5f, 1, 5}, {-2.2f, 19.4f, 1, 3}, {-3.3f, 21.4f, 1, 2}, {-3.2f, 25, 1, 2, 1},
                    {-3.2f, 22.6f, -1, 2, 1}};
        default: return {};
    }
}

struct Cmd {
    char kind;  // 'a' axis, 'd' key down, 'u' key up, 'w' wait (whole physics steps)
    std::string name;
    float value = 0;
    int steps = 0;
};

constexpr double kStepSeconds = 0.02;  // the physics step of the game's settings

class Planner : public TestSupport::GameHarness {
protected:
    // As the suite runs the scripts: no adverts fill.
    std::string AdSettings() const override { return "fill=0"; }
    std::vector<Cmd> cmds;
    float held[2] = {0, 0};  // Horizontal, Vertical as last written
    int pending = 0;         // steps run since the last command, written as one wait
    double clock = 0;        // the script's clock: waits land on whole steps at any frame rate

    void Flush() {
        if (pending) cmds.push_back({'w', "", 0, pending});
        pending = 0;
    }
    // As a script's wait runs: whole frames, the last one shorter, ending on the step.
    void RunSteps(int steps) {
        Platform::RunForSeconds(clock, steps * kStepSeconds, TestSupport::kFrame,
                                [](double dt) { Platform::Engine::RunFrame(dt); });
    }
    void RunCommands(const std::vector<Cmd>& list) {
        for (const Cmd& c : list) {
            if (c.kind == 'a') Input::InjectAxis(c.name, c.value);
            else if (c.kind == 'd') Input::InjectKey(c.name, true);
            else if (c.kind == 'u') Input::InjectKey(c.name, false);
            else RunSteps(c.steps);
        }
    }
    void Axis(int which, float v) {
        v = std::round(v * 20) / 20;  // steps of 0.05, as written
        if (v == held[which]) return;
        held[which] = v;
        Flush();
        const char* name = which == 0 ? "Horizontal" : "Vertical";
        Input::InjectAxis(name, v);
        cmds.push_back({'a', name, v, 0});
    }
    void Key(const char* key) {
        Flush();
        Input::InjectKey(key, true);
        cmds.push_back({'d', key, 0, 0});
        Step(1);
        Flush();
        Input::InjectKey(key, false);
        cmds.push_back({'u', key, 0, 0});
    }
    void Step(int steps) {
        RunSteps(steps);
        pending += steps;
    }

    struct Level {
        SceneObject* root = nullptr;
        VehicleController* car = nullptr;
        ParkingManager* manager = nullptr;
    };
    Level Load(int level, int car);
    bool Plan(int level, int car, std::string& report);
    bool Replay(int level, int car, const std::vector<Cmd>& list, std::string& report);
    static std::string Text(const std::vector<Cmd>& list) {
        std::ostringstream o;
        for (const Cmd& c : list) {
            if (c.kind == 'a') o << "axis " << c.name << " " << c.value << "\n";
            else if (c.kind == 'd') o << "key down " << c.name << "\n";
            else if (c.kind == 'u') o << "key up " << c.name << "\n";
            else {
                char wait[32];
                std::snprintf(wait, sizeof wait, "wait %.2f\n", c.steps * kStepSeconds);
                o << wait;
            }
        }
        return o.str();
    }
};

}  // namespace

Planner::Level Planner::Load(int level, int car) {
    Level out;
    PlayerPrefs::OpenInMemory();
    Input::ResetAxis("Horizontal");
    Input::ResetAxis("Vertical");
    held[0] = held[1] = 0;
    PlayerPrefs::SetInt("LevelID", level - 1);
    PlayerPrefs::SetInt("CarIndex", car);
    PlayerPrefs::SetString("CurrentScene", "Levels");
    if (getenv("SYNTHETIC")) {
        // The career set-up of the driving scene on flat ground, for planning before the town has the levels.
        std::string levels;
        for (int i = 1; i <= 10; ++i) {
            char e[96];
            std::snprintf(e, sizeof e, R"(%s{"template":"Prefabs/Levels/Level%02d","active":false})", i > 1 ? "," : "", i);
            levels += e;
        }
        const std::string text = R"({"objects":[
          {"name":"Events","components":[{"type":"SceneEvents"}]},{"name":"DriveCanvas"},
          {"template":"Prefabs/UI/LevelHud"},{"template":"Prefabs/UI/FinishWindow"},{"template":"Prefabs/UI/FailedWindow"},
          {"name":"Ground","components":[{"type":"Platform.BoxCollider","fields":{"size":[400,1,400],"center":[0,-0.5,0]}}]},
          {"name":"Levels","components":[{"type":"TorvikGame.Game.LevelsSetup","fields":{"_instantiateCarScript":"CarSpawner"}}],
           "children":[)" + levels + R"(]},
          {"name":"CarSpawner","components":[{"type":"TorvikGame.Game.InstantiateCar"}]},
          {"name":"Main Camera","components":[{"type":"Platform.Camera"}]},
          {"name":"Driver","components":[{"type":"TorvikGame.Game.CustomInputSystem","fields":{"controllType":0,"_controllType":3}},
            {"type":"Platform.CameraManager","fields":{"cameras":["Main Camera"]}}]}]})";
        auto built = SceneBuilder::BuildFromText(text, "City", "plan.json");
        if (!built.scene) {
            ADD_FAILURE() << built.error;
            return out;
        }
        Engine::SetActiveScene(std::move(built.scene));
        Frames(1);
    } else {
        if (const char* assets = getenv("PLAN_ASSETS")) Resources::SetRoot(assets);  // a town being made elsewhere
        // The way a script comes: the start-up scene, the garage, then the level (wait 3, send, wait 7).
        Platform::SceneManager::LoadScene(Platform::SceneManager::BuildList().front());
        clock = 0;
        Platform::RunForSeconds(clock, std::atof(getenv("PLAN_LEAD") ? getenv("PLAN_LEAD") : "3"), TestSupport::kFrame,
                                [](double dt) { Platform::Engine::RunFrame(dt); });
        SceneEvents::SendLoadLevels();
        Platform::RunForSeconds(clock, 7, TestSupport::kFrame, [](double dt) { Platform::Engine::RunFrame(dt); });
    }
    char rootName[16];
    std::snprintf(rootName, sizeof rootName, "Level%02d", level);
    out.root = Scene().FindByName(rootName);
    out.car = Scene().FindObjectOfType<VehicleController>();
    out.manager = out.root ? out.root->GetComponentInChildren<ParkingManager>() : nullptr;
    return out;
}

bool Planner::Replay(int level, int car, const std::vector<Cmd>& list, std::string& report) {
    Level l = Load(level, car);
    if (!l.manager || !l.car) return false;
    RunCommands(list);
    RunSteps(50);
    const bool ok = l.manager->FinisheD && l.manager->CollisionCount == 0;
    report += "  replay with car " + std::to_string(car) + (ok ? ": three stars\n" : ": not parked cleanly\n");
    return ok;
}

bool Planner::Plan(int level, int car, std::string& report) {
    cmds.clear();
    pending = 0;
    Level l = Load(level, car);
    if (!l.root || !l.car || !l.manager) {
        report += "  level or car missing\n";
        return false;
    }
    VehicleController* vc = l.car;
    const Transform& frame = l.root->GetTransform();
    auto route = Route(level);
    // ROUTE="x z dir speed; ...": a route to try instead of the level's own.
    if (const char* given = getenv("ROUTE")) {
        route.clear();
        std::istringstream in(given);
        std::string point;
        while (std::getline(in, point, ';')) {
            std::istringstream p(point);
            Waypoint w{};
            if (p >> w.x >> w.z >> w.dir >> w.speed) {
                p >> w.line;
                route.push_back(w);
            }
        }
    }
    std::size_t at = 0;
    const int kStep = 3;
    if (!route.empty() && route[0].dir < 0) Key("r");
    for (int tick = 0; tick < 50 * 90 / kStep && !l.manager->FinisheD; ++tick) {
        const Transform& t = vc->transform();
        const Vec3 local = frame.InverseTransformPoint(t.Position());
        const Vec3 fwd = glm::inverse(frame.Rotation()) * t.Forward();
        const float heading = std::atan2(fwd.x, fwd.z);
        const float speed = vc->SpeedKmh();
        if (at >= route.size()) {  // stop in the bay and wait
            Axis(0, 0);
            // The brake to a crawl; the car holds itself still from there (held longer, it would reverse).
            Axis(1, std::fabs(speed) > 1.5f ? -1.0f : 0.0f);
            Step(kStep);
            continue;
        }
        const Waypoint& w = route[at];
        const float dx = w.x - local.x, dz = w.z - local.z;
        const float dist = std::hypot(dx, dz);
        const bool last = at + 1 == route.size();
        if (dist < (last ? 0.35f : 1.5f) || (w.dir * (dz * fwd.z + dx * fwd.x) < 0 && dist < 3)) {
            ++at;
            if (at < route.size() && route[at].dir != w.dir) {
                Axis(0, 0);
                while (std::fabs(vc->SpeedKmh()) > 1.5f) {
                    Axis(1, -1);
                    Step(kStep);
                }
                Axis(1, 0);
                for (int i = 0; i < 40 && std::fabs(vc->SpeedKmh()) > 0.2f; ++i) Step(kStep);
                Key("r");
            }
            continue;
        }
        // Steer toward the point (or a point 2 m on along the line to it); backwards the wheel turns the other way.
        float ax = dx, az = dz;
        if (w.line && at > 0) {
            const Waypoint& from = route[at - 1];
            const float sx = w.x - from.x, sz = w.z - from.z, len = std::hypot(sx, sz);
            if (len > 0.01f) {
                const float ux = sx / len, uz = sz / len;
                const float along = std::clamp((local.x - from.x) * ux + (local.z - from.z) * uz + 2.0f, 0.0f, len);
                ax = from.x + ux * along - local.x;
                az = from.z + uz * along - local.z;
            }
        }
        float want = std::atan2(ax, az);
        if (w.dir < 0) want = std::atan2(-ax, -az);
        float err = want - heading;
        while (err > M_PI) err -= 2 * M_PI;
        while (err < -M_PI) err += 2 * M_PI;
        Axis(0, std::clamp(err * 2.2f * float(w.dir), -1.0f, 1.0f));
        const float limit = last ? std::min(w.speed, 2.0f + dist * 2.5f) : w.speed;
        const float s = std::fabs(speed);
        Axis(1, s < limit ? 1.0f : (s > limit + 3 ? -1.0f : 0.0f));
        Step(kStep);
    }
    Axis(0, 0);
    Axis(1, 0);
    Flush();
    const Vec3 p = frame.InverseTransformPoint(vc->transform().Position());
    const Vec3 f = glm::inverse(frame.Rotation()) * vc->transform().Forward();
    char line[200];
    std::snprintf(line, sizeof line, "  planned with car %d: stops at %.2f %.2f heading %.1f, parked %d, touches %d\n", car,
                  p.x, p.z, glm::degrees(std::atan2(f.x, f.z)), int(l.manager->FinisheD), l.manager->CollisionCount);
    report += line;
    return l.manager->FinisheD && l.manager->CollisionCount == 0;
}

// One scene per process (a scene replaced between frames is not what the game does):
//   MODE=plan CAR=a    plans with car a and keeps the drive in build/plan-NN.txt
//   MODE=replay CAR=b  replays that drive with car b; when it wins, writes the level's script
TEST_F(Planner, DISABLED_RecordsAWinningDrive) {
    const int level = std::atoi(getenv("LEVEL") ? getenv("LEVEL") : "1");
    const int car = std::atoi(getenv("CAR") ? getenv("CAR") : "0");
    const std::string mode = getenv("MODE") ? getenv("MODE") : "plan";
    char keep[256];
    std::snprintf(keep, sizeof keep, "%s/plan-%02d.txt", TORVIK_BINARY_DIR, level);
    std::string report;
    if (mode == "plan") {
        const bool won = Plan(level, car, report);
        std::printf("level %d:\n%s", level, report.c_str());
        ASSERT_TRUE(won);
        std::ofstream(keep) << Text(cmds);
        return;
    }
    std::vector<Cmd> list;
    std::ifstream in(keep);
    std::string verb;
    while (in >> verb) {
        Cmd c;
        if (verb == "axis") {
            c.kind = 'a';
            in >> c.name >> c.value;
        } else if (verb == "key") {
            std::string dir;
            in >> dir >> c.name;
            c.kind = dir == "down" ? 'd' : 'u';
        } else {
            c.kind = 'w';
            double seconds = 0;
            in >> seconds;
            c.steps = int(std::lround(seconds / kStepSeconds));
        }
        list.push_back(c);
    }
    ASSERT_FALSE(list.empty()) << "plan first: " << keep;
    if (mode == "check") {  // a drive written by hand: what came of it
        Level l = Load(level, car);
        ASSERT_TRUE(l.manager && l.car);
        ParkingManager* m = l.manager;
        RunCommands(list);
        RunSteps(50);
        const bool failed = Find("FailedWindow")->activeInHierarchy();
        const Vec3 p = l.root->GetTransform().InverseTransformPoint(l.car->transform().Position());
        std::printf("level %d car %d: at %.2f %.2f, failed window %d, touches %s\n", level, car, p.x, p.z, int(failed),
                    Find("LevelHud/Touches/Count")->GetComponent<Platform::Text>()->text.c_str());
        (void)m;
        return;
    }
    const bool won = Replay(level, car, list, report);
    std::printf("level %d:\n%s", level, report.c_str());
    ASSERT_TRUE(won);
    // SUFFIX=-largest: a drive of the largest car alone, for a level whose one drive does not suit both.
    const std::string suffix = getenv("SUFFIX") ? getenv("SUFFIX") : "";
    char path[256];
    std::snprintf(path, sizeof path, "%s/tests/levels/level-%02d-win%s.txt", TORVIK_SOURCE_DIR, level, suffix.c_str());
    std::ofstream out(path);
    out << "# Level " << level << ": recorded by the planner (tests/levels/level_planner_test.cpp, scripts/plan-levels.sh);\n";
    if (suffix.empty())
        out << "# it wins with the first and with the largest car of the garage, and the suite runs it with each.\n";
    else
        out << "# this drive is the largest car's: the suite runs it with the largest car, level-" << (level < 10 ? "0" : "")
            << level << "-win.txt with the first.\n";
    out
        << "pref set LevelID " << level - 1 << "\n"
        << "wait 3\nexpect scene Garage\nsend SceneEvents.SendLoadLevels\nwait 7\nexpect scene City\n"
        << Text(list) << "wait 1\n"
        << "expect active FinishWindow\nexpect active FinishWindow/Panel/Stars/Three\nexpect pref Star" << level - 1
        << " 3\nexpect pref Completed" << level - 1 << " 1\n";
}
