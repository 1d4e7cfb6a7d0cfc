// Every component the game registers is met by a player: it is placed in a
// scene or a template (or a type derived from it is), apart from the short
// list below of engine bases, hubs and parts the game builds in code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/data/registry.h"
#include "platform/runtime/host_systems.h"
#include "registry/game_registry.h"

namespace {

namespace fs = std::filesystem;

// Registered, never placed, and rightly so.
const std::set<std::string> kNeverPlaced = {
    // Bases of placed components, never placed themselves.
    "Platform.UI.Graphic", "Platform.UI.Selectable",
    // Event hubs: static channels reached by name from wired events and scripts.
    "TorvikGame.Ads.AdsEvents", "TorvikGame.Game.GameplayEvents",
    // Engine parts this game's data has no use for (yet): the host offers them to any scene.
    "Platform.CapsuleCollider", "Platform.FixedJoint", "Platform.MeshCollider", "Platform.RenderTextureAsset",
    "Platform.UI.ToggleGroup", "Platform.ContactShadow",
    // Added in code: the settings put the frame-rate display on the camera when it is switched on.
    "FPS",
    // Added in code: a level attempt offers the replay of the kept best, and the offer opens its view.
    "TorvikGame.Game.ReplayOffer", "TorvikGame.Game.ReplayView",
};

std::set<std::string> TypesNamedInAssets() {
    std::set<std::string> named;
    const std::regex entry("\"type\"\\s*:\\s*\"([^\"]+)\"");
    const fs::path root = fs::path(TORVIK_SOURCE_DIR) / "assets";
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        std::ifstream in(e.path());
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string text = ss.str();
        for (std::sregex_iterator it(text.begin(), text.end(), entry), end; it != end; ++it) named.insert((*it)[1]);
    }
    return named;
}

TEST(PlacedComponents, EveryRegisteredComponentIsPlacedInASceneOrTemplate) {
    Platform::RegisterHostComponents();
    TorvikGame::RegisterGameComponents();
    const std::set<std::string> named = TypesNamedInAssets();
    // A placed type places its bases too (the garage's BUY button is a purchase button).
    std::set<const Platform::TypeInfo*> placed;
    for (const Platform::TypeInfo* t : Platform::Registry::All())
        if (named.count(t->name))
            for (const Platform::TypeInfo* b = t; b; b = b->base) placed.insert(b);
    std::string missing;
    for (const Platform::TypeInfo* t : Platform::Registry::All()) {
        if (!t->create) continue;  // plain records and abstract bases cannot be placed by themselves
        if (placed.count(t) || kNeverPlaced.count(t->name)) continue;
        missing += "\n  " + t->name;
    }
    EXPECT_TRUE(missing.empty()) << "registered, placed in no scene or template:" << missing;
}

}  // namespace
