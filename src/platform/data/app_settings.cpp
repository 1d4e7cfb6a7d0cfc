/*
 * Reads the settings JSON over the values the caller already holds. Load parses the text, walks
 * its keys into a working copy and moves that copy to `out` once the checks have passed, so a
 * failed load leaves `out` as it was. Faults inside the tree are thrown as DataError with a JSON
 * path, and Load turns them into a message with the file name in front.
 */
#include "platform/data/app_settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/data/data_node.h"
#include "platform/data/json_text.h"

namespace Platform {

namespace {
// "physics": {"rate": 50, "maxStepsPerFrame": 8, "ignoreLayerCollisions": [[8, 9]]}
void ReadPhysics(const DataNode& node, AppSettings& s) {
    // Keys() of a non-object is empty, so without this test "physics": 5 would be accepted and do
    // nothing.
    if (!node.IsObject()) node.Fail("the physics settings are a JSON object");
    for (const auto& key : node.Keys()) {
        const DataNode v = node.Member(key);
        if (key == "rate") {
            s.physicsRate = v.AsInt();
            // Testing after the assignment is fine, as `s` is Load's working copy and is dropped
            // on a throw.
            if (s.physicsRate < 20 || s.physicsRate > 240) v.Fail("the physics rate is 20 to 240 steps a second");
        } else if (key == "maxStepsPerFrame") {
            s.maxPhysicsSteps = v.AsInt();
            if (s.maxPhysicsSteps < 1 || s.maxPhysicsSteps > 64) v.Fail("at most 1 to 64 steps a frame");
        } else if (key == "ignoreLayerCollisions") {
            // A list in the file replaces the one held; it does not add to it.
            s.ignoredLayerCollisions.clear();
            for (std::size_t i = 0; i < v.Size(); ++i) {
                const DataNode pair = v.At(i);
                if (pair.Size() != 2) pair.Fail("a pair of layers, [a, b]");
                const int a = pair.At(0).AsInt(), b = pair.At(1).AsInt();
                // The element fails, not the pair, so the path leads to the number: [[8, 32]] is
                // reported at /physics/ignoreLayerCollisions/0/1.
                if (a < 0 || a > 31) pair.At(0).Fail("a layer is 0 to 31");
                if (b < 0 || b > 31) pair.At(1).Fail("a layer is 0 to 31");
                s.ignoredLayerCollisions.emplace_back(a, b);
            }
        } else if (key != "comment") {
            // A misspelt key stops the load instead of quietly leaving the old value in force.
            v.Fail("unknown physics setting '" + key + "'");
        }
    }
}
}  // namespace

bool AppSettings::Load(const std::string& file, AppSettings& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ": cannot be read";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    nlohmann::ordered_json json;
    try {
        json = ParseJsonText(ss.str());
    } catch (const nlohmann::json::exception& e) {  // also numbers out of range
        error = file + ": not valid JSON: " + e.what();
        return false;
    } catch (const DataError& e) {
        error = file + ": " + e.what();
        return false;
    }
    // Starting from the caller's values lets a key absent from the file keep its setting.
    AppSettings s = out;
    try {
        // The empty root path makes messages start at the first key, as in /physics/rate. Nodes
        // point into `json`, which has to outlive them.
        const DataNode root(&json, "");
        if (!root.IsObject()) root.Fail("the settings are a JSON object");
        for (const auto& key : root.Keys()) {
            const DataNode v = root.Member(key);
            if (key == "applicationId") s.applicationId = v.AsString();
            else if (key == "AdNetworkKey") s.adNetworkKey = v.AsString();
            else if (key == "adSimulation") s.adSimulation = v.AsString();
            else if (key == "headlessFrameRate") s.headlessFrameRate = v.AsInt();
            else if (key == "windowWidth") s.windowWidth = v.AsInt();
            else if (key == "windowHeight") s.windowHeight = v.AsInt();
            else if (key == "comment") continue;
            else if (key == "physics") ReadPhysics(v, s);
            else if (key == "scenes") {
                s.scenes.clear();
                for (std::size_t i = 0; i < v.Size(); ++i) s.scenes.push_back(v.At(i).AsString());
                if (s.scenes.empty()) v.Fail("the build list needs at least the start-up scene");
            } else v.Fail("unknown setting '" + key + "'");
        }
        // Tested after the loop, so a value passed in by the caller is checked too. If the file
        // lacks the key, Member still returns a node with the right path to fail on.
        if (s.headlessFrameRate < 10 || s.headlessFrameRate > 1000)
            root.Member("headlessFrameRate").Fail("the headless frame rate is 10 to 1000");
    } catch (const DataError& e) {
        error = file + ": " + e.what();
        return false;
    }
    out = std::move(s);
    return true;
}

}  // namespace Platform
