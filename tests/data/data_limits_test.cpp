// Data that would crash or exhaust the loader is refused with the file and the
// JSON path; numbers that do not fit their field are refused the same way.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/app/log.h"
#include "platform/data/registry.h"
#include "platform/data/resources.h"
#include "platform/data/scene_builder.h"
#include "platform/engine/component.h"
#include "platform/engine/scene.h"

namespace {

using namespace Platform;
namespace fs = std::filesystem;

// A component with every kind of float field the loader reads.
class FloatProbe : public Component {
public:
    // One scalar, one vector and one list, because each gives a different error path:
    // fields/length, fields/offset/1 and fields/curve/2.
    float length = 1;
    Vec3 offset{};
    std::vector<float> curve;
};

void RegisterProbe() {
    // The initialiser of a function-local static runs once, so this can be called before each test
    // and still registers the type a single time.
    static const bool once = [] {
        Register<FloatProbe>("Test.FloatProbe")
            .Field("length", &FloatProbe::length)
            .Field("offset", &FloatProbe::offset)
            .Field("curve", &FloatProbe::curve);
        return true;
    }();
    (void)once;
}

// times must not be negative, as it is cast to an unsigned size for the reserve.
std::string Repeat(const std::string& part, int times) {
    std::string out;
    out.reserve(part.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i) out += part;
    return out;
}

// An object whose children nest levels deep: {"name":"n","children":[{...}]}.
std::string NestedChildren(int levels) {
    // levels counts the parents and not the leaf: 2 gives n, inside it another n, and inside that
    // the leaf.
    return Repeat(R"({"name":"n","children":[)", levels) + R"({"name":"leaf"})" + Repeat("]}", levels);
}

// Takes one object or several separated by commas, with no trailing comma.
std::string Scene(const std::string& objects) { return R"({"objects":[)" + objects + "]}"; }

struct DepthCase {
    const char* name;
    // A function rather than a string, so the large texts are built when their case runs and not
    // at program start.
    std::function<std::string()> text;
    const char* pathStart;  // the error names the file and a path beginning so
};

// The nesting sits in different places: a numeric field, a comment, children, the bare document.
// In the last row a key holds an escaped quote and a bracket; both belong to the key and must show
// up in the path as part of it.
const DepthCase DepthCases[] = {
    {"arrays in a position",
     [] { return Scene(R"({"name":"a","position":)" + Repeat("[", 50000) + Repeat("]", 50000) + "}"); },
     "deep.json: /objects/0/position/0/0/0"},
    {"objects in a comment",
     [] { return Scene(R"({"name":"a","comment":)" + Repeat(R"({"x":)", 50000) + "1" + Repeat("}", 50000) + "}"); },
     "deep.json: /objects/0/comment/x/x/x"},
    {"ten thousand levels of children", [] { return Scene(NestedChildren(10000)); },
     "deep.json: /objects/0/children/0/children/0"},
    {"a hundred thousand levels of children", [] { return Scene(NestedChildren(100000)); },
     "deep.json: /objects/0/children/0/children/0"},
    {"a hundred thousand bare arrays", [] { return Repeat("[", 100000) + Repeat("]", 100000); }, "deep.json: /0/0/0"},
    {"a hundred thousand arrays in an object's key",
     [] { return Scene(R"({"name":"a","x\"[":)" + Repeat("[{\"k\":", 50000) + "1" + Repeat("}]", 50000) + "}"); },
     "deep.json: /objects/0/x\"[/0/k/0/k"},
};

class DataDepthTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(DataDepthTest, NestingDeeperThanTheLimitIsRefusedWithFileAndPath) {
    const SceneBuildResult result = SceneBuilder::BuildFromText(GetParam().text(), "Deep", "deep.json");
    EXPECT_EQ(result.scene, nullptr);
    // rfind from position 0 that returns 0 means "starts with". The message is cut to 200
    // characters when printed, as the path in it can be long.
    EXPECT_EQ(result.error.rfind(GetParam().pathStart, 0), 0u) << result.error.substr(0, 200);
    EXPECT_NE(result.error.find("nested deeper than 256 levels"), std::string::npos) << result.error.substr(0, 200);
}

INSTANTIATE_TEST_SUITE_P(Cases, DataDepthTest, ::testing::ValuesIn(DepthCases), [](const auto& info) {
    // Turns the readable case name into a valid test name, so "position in x" style names must not
    // differ by punctuation alone.
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

// The text nests 255 deep: 2 for the scene object and its array, 252 for the 126 levels, 1 for the
// leaf. One more level of children would make 257.
TEST(DataDepth, NestingUpToTheLimitBuilds) {
    // Each level of children is two levels of JSON (the object and its array).
    const SceneBuildResult result = SceneBuilder::BuildFromText(Scene(NestedChildren(126)), "Deep", "deep.json");
    ASSERT_NE(result.scene, nullptr) << result.error;
    const SceneObject* o = result.scene->Roots().front().get();
    // Counts the steps from the root down to the leaf, one for each parent passed.
    int depth = 0;
    while (!o->Children().empty()) o = o->Children().front().get(), ++depth;
    EXPECT_EQ(depth, 126);
    EXPECT_EQ(o->name, "leaf");
}

TEST(DataDepth, ADeepTemplateIsRefusedWithItsFile) {
    // The process id keeps test processes running at the same time out of each other's directory.
    const fs::path root = fs::temp_directory_path() / ("torvik-deep-" + std::to_string(getpid()));
    fs::create_directories(root / "Prefabs");
    // 300 levels of children make 601 levels of JSON, far over the limit, while the scene that
    // names this template is shallow. The refusal must therefore come from reading the template.
    std::ofstream(root / "Prefabs" / "Deep.json") << NestedChildren(300);
    Resources::SetRoot(root.string());
    const SceneBuildResult result =
        SceneBuilder::BuildFromText(Scene(R"({"template":"Prefabs/Deep"})"), "Deep", "deep.json");
    // The root is shared by the whole process, so it is put back before the checks and later tests
    // do not look in the removed directory.
    Resources::SetRoot("assets");
    fs::remove_all(root);
    EXPECT_EQ(result.scene, nullptr);
    EXPECT_EQ(result.error.rfind("deep.json: /objects/0/template", 0), 0u) << result.error.substr(0, 300);
    // The error names two places: first where the scene asks for the template, then the template's
    // own file with a path that starts again from its root.
    EXPECT_NE(result.error.find((root / "Prefabs" / "Deep.json").string() + ": /children/0/children/0"),
              std::string::npos)
        << result.error.substr(0, 300);
    EXPECT_NE(result.error.find("nested deeper than 256 levels"), std::string::npos);
}

struct FloatCase {
    const char* name;
    const char* object;  // one object entry
    const char* path;    // "" when the scene builds
};

// The largest float is about 3.4028235e38. The refused numbers all still fit a double, so they
// parse as JSON and fail only when narrowed. The last row stays just inside the range on both
// sides and must build.
const FloatCase FloatCases[] = {
    {"position of 1e308", R"({"name":"a","position":[1e308,0,0]})", "/objects/0/position/0"},
    {"negative scale", R"({"name":"a","scale":[1,-1e39,1]})", "/objects/0/scale/1"},
    {"rotation", R"({"name":"a","rotation":[0,0,4e38]})", "/objects/0/rotation/2"},
    {"clip length of 1e39",
     R"({"name":"a","components":[{"type":"Test.FloatProbe","fields":{"length":1e39}}]})",
     "/objects/0/components/0/fields/length"},
    {"vector field", R"({"name":"a","components":[{"type":"Test.FloatProbe","fields":{"offset":[0,1e300,0]}}]})",
     "/objects/0/components/0/fields/offset/1"},
    {"list of floats",
     R"({"name":"a","components":[{"type":"Test.FloatProbe","fields":{"curve":[1,2,-3.5e38]}}]})",
     "/objects/0/components/0/fields/curve/2"},
    {"largest float", R"({"name":"a","position":[3.4028234e38,-3.4028234e38,1e-30]})", ""},
};

class DataFloatTest : public ::testing::TestWithParam<FloatCase> {
protected:
    // The rows with components name Test.FloatProbe, so it must be registered before the build.
    void SetUp() override { RegisterProbe(); }
};

TEST_P(DataFloatTest, NumbersThatDoNotFitAFloatAreRefusedWithFileAndPath) {
    const SceneBuildResult result = SceneBuilder::BuildFromText(Scene(GetParam().object), "Floats", "floats.json");
    if (*GetParam().path == '\0') {
        EXPECT_NE(result.scene, nullptr) << result.error;
        return;
    }
    EXPECT_EQ(result.scene, nullptr);
    // The closing ": " pins the end of the path, so a longer path that merely begins the same does
    // not pass.
    EXPECT_EQ(result.error.rfind(std::string("floats.json: ") + GetParam().path + ": ", 0), 0u) << result.error;
    EXPECT_NE(result.error.find("does not fit a float"), std::string::npos) << result.error;
}

INSTANTIATE_TEST_SUITE_P(Cases, DataFloatTest, ::testing::ValuesIn(FloatCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

TEST(DataNames, DuplicateNamesAreStillFoundAmongManyRootsAndChildren) {
    std::string roots;
    // Each entry ends in a comma, so whoever uses this list must add one more object after it.
    for (int i = 0; i < 3000; ++i) roots += R"({"name":"r)" + std::to_string(i) + R"("},)";
    SceneBuildResult result = SceneBuilder::BuildFromText(Scene(roots + R"({"name":"r1234"})"), "Names", "n.json");
    // r0 to r2999 fill indices 0 to 2999, so the repeated r1234 sits at 3000. The error points at
    // the second use of the name, not the first.
    EXPECT_EQ(result.error, "n.json: /objects/3000/name: two root objects are named 'r1234'");

    std::string kids;
    for (int i = 0; i < 3000; ++i) kids += R"({"name":"c)" + std::to_string(i) + R"("},)";
    result = SceneBuilder::BuildFromText(Scene(R"({"name":"p","children":[)" + kids + R"({"name":"c7"}]})"), "Names",
                                         "n.json");
    EXPECT_EQ(result.error, "n.json: /objects/0/children/3000/name: two children of 'p' are named 'c7'");

    // The same 3000 roots with a new last name must build, which shows that the refusal above came
    // from the repeat and not from the number of objects.
    result = SceneBuilder::BuildFromText(Scene(roots + R"({"name":"last"})"), "Names", "n.json");
    ASSERT_NE(result.scene, nullptr) << result.error;
    EXPECT_EQ(result.scene->Roots().size(), 3001u);
}

}  // namespace
