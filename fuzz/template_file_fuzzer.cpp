// Template files: the bytes are a template that a scene instantiates; loading
// and building it gives an object or an error naming the template's file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_setup.h"
#include "platform/app/log.h"
#include "platform/data/resources.h"
#include "platform/data/scene_builder.h"
#include "platform/engine/scene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSetup::Once();
    static const std::string root = [] {
        const std::string r = FuzzSetup::ScratchFolder() + "/assets";
        std::filesystem::create_directories(r + "/Prefabs");
        return r;
    }();
    {
        std::ofstream out(root + "/Prefabs/Fuzzed.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Platform::Resources::SetRoot(root);  // also forgets the template loaded last time
    const Platform::SceneBuildResult result = Platform::SceneBuilder::BuildFromText(
        R"({"objects":[{"template":"Prefabs/Fuzzed"},{"name":"Second","template":"Prefabs/Fuzzed"}]})", "Fuzz",
        "holder.json");
    if (!result.scene && result.error.rfind("holder.json: ", 0) != 0) __builtin_trap();
    Platform::Log::Clear();
    return 0;
}
