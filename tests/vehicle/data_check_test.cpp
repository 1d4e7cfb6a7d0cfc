// --check-data's view of physics and car data: each fault names file and JSON path.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/data/data_node.h"
#include "platform/data/load_context.h"
#include "platform/data/scene_builder.h"
#include "platform/engine/scene.h"
#include "platform/runtime/host_systems.h"
#include "platform/vehicle/physics_data_check.h"

using namespace Platform;

namespace {

// A sound car: a body, a box, a controller and four wheels under "Wheels".
nlohmann::ordered_json Car() {
    // Only x and z vary, so all four wheels share the height 0.43 and the radius 0.3. The name
    // matters too, since a fault can quote it, as with 'FR' below.
    auto wheel = [](const char* name, float x, float z) {
        return nlohmann::ordered_json{{"name", name},
                                      {"position", {x, 0.43, z}},
                                      {"components", {{{"type", "Platform.WheelCollider"}, {"fields", {{"radius", 0.3}}}}}}};
    };
    // The order of the arrays is part of the fixture: the cases below edit and expect by index.
    // The body is /components/0, the controller /components/2, and FR is /children/0/children/1.
    return {{"name", "Car"},
            {"components",
             {{{"type", "Platform.RigidBody"}, {"fields", {{"mass", 1100}}}},
              {{"type", "Platform.BoxCollider"}, {"fields", {{"center", {0, 0.6, 0}}, {"size", {1.7, 0.7, 3.9}}}}},
              {{"type", "Platform.VehicleController"}}}},
            {"children",
             {{{"name", "Wheels"},
               {"children",
                {wheel("FL", -0.77f, 1.26f), wheel("FR", 0.77f, 1.26f), wheel("RL", -0.77f, -1.22f),
                 wheel("RR", 0.77f, -1.22f)}}}}}};
}

// Builds the JSON into a one-object scene and returns the faults found. The root node's path is
// empty, so the reported paths start at the object itself, as in /components/0.
std::vector<std::string> Check(const nlohmann::ordered_json& json) {
    LoadContext ctx;
    auto object = SceneBuilder::BuildObject(DataNode(&json, ""), ctx);
    // The context borrows the pointer while object still owns it, so the fixups run before the
    // move into the scene.
    ctx.roots = {object.get()};
    ctx.RunFixups();
    Scene scene("check");
    scene.AddRoot(std::move(object));
    std::vector<std::string> errors;
    CheckPhysicsData(scene, "Prefabs/Cars/x.json", true, errors);
    return errors;
}

TEST(PhysicsDataCheck, FaultsNameTheFileAndThePath) {
    // The body can run more than once in a process, as with --gtest_repeat; the flag keeps the
    // registration to one.
    static bool registered = false;
    if (!registered) {
        RegisterHostComponents();
        registered = true;
    }
    // The unedited car must give no faults, or the cases below could not pin a fault on their
    // edit.
    ASSERT_EQ(Check(Car()), std::vector<std::string>{});
    struct Case {
        const char* what;
        void (*edit)(nlohmann::ordered_json&);
        const char* expect;
    };
    const Case cases[] = {
        {"three wheels", [](auto& j) { j["children"][0]["children"].erase(3); },
         "Prefabs/Cars/x.json: /components/2: a car needs four wheel colliders below it, found 3"},
        {"a wheel far out", [](auto& j) { j["children"][0]["children"][1]["position"] = {4.0, 0.43, 1.26}; },
         "Prefabs/Cars/x.json: /children/0/children/1/components/0: the wheel 'FR' stands outside its car"},
        {"no mass", [](auto& j) { j["components"][0]["fields"]["mass"] = 0; },
         "Prefabs/Cars/x.json: /components/0/fields/mass: a dynamic body needs a mass above 0"},
        {"a mesh collider without a mesh",
         [](auto& j) { j["children"].push_back({{"name", "Kerb"}, {"components", {{{"type", "Platform.MeshCollider"}}}}}); },
         "Prefabs/Cars/x.json: /children/1/components/0: a mesh collider with no triangles"},
    };
    for (const auto& c : cases) {
        // A fresh car for each case, so the edits don't add up.
        auto json = Car();
        c.edit(json);
        const auto errors = Check(json);
        // One edit, one fault; this also guards errors[0] below.
        ASSERT_EQ(errors.size(), 1u) << c.what;
        // rfind from position 0 matches only at the start, so a message may run on past the
        // expected text.
        EXPECT_EQ(errors[0].rfind(c.expect, 0), 0u) << c.what << ": " << errors[0];
    }
}

}  // namespace
