// Scene files: whatever the bytes, building gives a scene or an error naming
// the file, never a crash, a hang or unbounded memory.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_setup.h"
#include "platform/app/log.h"
#include "platform/data/scene_builder.h"
#include "platform/engine/scene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSetup::Once();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Platform::SceneBuildResult result = Platform::SceneBuilder::BuildFromText(text, "Fuzz", "fuzz.json");
    if (!result.scene && result.error.rfind("fuzz.json: ", 0) != 0) __builtin_trap();  // an error names its file
    Platform::Log::Clear();
    return 0;
}
