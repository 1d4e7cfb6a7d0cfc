// Each car of the garage meets the real bays on flat ground: placed in the bay
// standing and square it wins; rolling through, askew, over a line, or (in the
// towing bay) without its trailer it does not. The bay goes green while the car
// is inside and square, before it stands.
#include <cmath>
#include <cstdio>
#include <string>

#include "game/parking_manager.h"
#include "platform/data/scene_builder.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/components/mesh_renderer.h"
#include "support/game_harness.h"

using namespace Platform;

namespace {

const char* const kCars[] = {"00-hatchback", "01-saloon", "02-estate", "03-suv", "04-van", "05-sports"};
const float kLength[] = {3.95f, 4.62f, 4.72f, 4.55f, 4.95f, 4.35f};
const float kWidth[] = {1.74f, 1.80f, 1.81f, 1.88f, 1.95f, 1.90f};

struct Case {
    const char* name;
    const char* bay;  // the part's template
    float x, z;       // the car's place from the bay's middle; z is measured to the car's middle
    float yaw;        // degrees off square
    float speed;      // m/s forward at the start
    bool wins;
};

class ParkingTable : public TestSupport::GameHarness {
protected:
    ParkingManager* Load(const Case& c, int car) {
        char carObject[400];
        std::snprintf(carObject, sizeof carObject,
                      R"({"template":"Prefabs/Cars/%s","name":"Car","position":[%g,0.02,%g],"rotation":[0,%g,0]})", kCars[car],
                      c.x, c.z, c.yaw);
        const std::string text = R"({"objects":[
          {"name":"Events","components":[{"type":"SceneEvents"}]},{"name":"DriveCanvas"},
          {"template":"Prefabs/UI/LevelHud"},{"template":"Prefabs/UI/FinishWindow"},{"template":"Prefabs/UI/FailedWindow"},
          {"name":"Ground","components":[{"type":"Platform.BoxCollider","fields":{"size":[200,1,200],"center":[0,-0.5,0]}}]},
          {"name":"Level","children":[{"template":"Prefabs/Levels/Parts/)" +
                                 std::string(c.bay) + R"(","name":"Bay"}]},)" + carObject + "]}";
        auto built = SceneBuilder::BuildFromText(text, "City", "table.json");
        EXPECT_TRUE(built.scene) << built.error;
        if (!built.scene) return nullptr;
        Engine::SetActiveScene(std::move(built.scene));
        Frames(1);
        if (c.speed != 0) {
            auto* body = Find("Car")->GetComponent<RigidBody>();
            body->SetVelocity(Find("Car")->GetTransform().Forward() * c.speed);
        }
        return Find("Level/Bay/Manager")->GetComponent<ParkingManager>();
    }
    glm::vec3 BayColour() { return glm::vec3(Find("Level/Bay/Marking")->GetComponent<MeshRenderer>()->MaterialAt(0)->Color()); }
};

}  // namespace

TEST_F(ParkingTable, OnlyStandingSquareWithinTheLinesWins) {
    // The bay is 2.9 m by 6.2 m; the long one 11.6 m. For a car of length L, "tail 0.4 m over the back line"
    // puts its middle at -3.1 - 0.4 + L / 2.
    for (int car = 0; car < 6; ++car) {
        const float L = kLength[car], W = kWidth[car];
        const Case cases[] = {
            {"fast through the bay", "Bay", 0, 0, 0, 4.0f, false},
            {"askew by 12 degrees", "Bay", 0, 0, 12, 0, false},
            {"askew by 12 degrees the other way", "Bay", 0, 0, -12, 0, false},
            {"half over the side line", "Bay", 1.45f, 0, 0, 0, false},
            {"0.3 m over the side line", "Bay", 1.45f + 0.3f - W / 2, 0, 0, 0, false},
            {"tail 0.4 m over the back line", "Bay", 0, -3.1f - 0.4f + L / 2, 0, 0, false},
            {"nose 0.4 m out of the open end", "Bay", 0, 3.1f + 0.4f - L / 2, 0, 0, false},
            {"facing the wrong way", "Bay", 0, 0, 180, 0, false},
            {"in the towing bay without the trailer", "LongBay", 0, 5.8f - L / 2 - 0.1f, 0, 0, false},
            {"properly", "Bay", 0, 0, 0, 0, true},
            {"properly, 4 degrees off and 0.2 m to the side", "Bay", 0.2f, 0.3f, 4, 0, true},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kCars[car]) + ": " + c.name);
            PlayerPrefs::OpenInMemory();
            ParkingManager* manager = Load(c, car);
            ASSERT_NE(manager, nullptr);
            if (c.speed != 0) {
                // Rolling through: no win while it moves, green while it is inside and square.
                bool green = false;
                for (int i = 0; i < 20 && !manager->FinisheD; ++i) {
                    Frames(1);
                    green = green || BayColour() == glm::vec3(0, 1, 0);
                    ASSERT_FALSE(manager->FinisheD) << "won at " << Find("Car")->GetComponent<RigidBody>()->speed() << " m/s";
                }
                EXPECT_TRUE(green) << "the bay never showed the car inside";
                continue;
            }
            Seconds(2.5);
            EXPECT_EQ(manager->FinisheD, c.wins);
            EXPECT_EQ(BayColour() == glm::vec3(0, 1, 0), c.wins);
        }
    }
}
