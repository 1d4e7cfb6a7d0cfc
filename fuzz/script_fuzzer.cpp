// Scripts: parsing never crashes; a script that parses runs to an outcome
// against a game with no scene loaded, frames being counted, not run.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_setup.h"
#include "platform/app/log.h"
#include "platform/runtime/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSetup::Once();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Platform::ScriptParseResult parsed = Platform::ParseScript(text, "fuzz.txt");
    if (parsed.error.empty()) {
        long long frames = 0;
        const Platform::ScriptOutcome outcome = Platform::RunScript(
            parsed.commands, "fuzz.txt", 1.0 / 60, [&](int n) { frames += n; },
            [](const std::string&, std::string& why) {
                why = "no window";
                return false;
            });
        if (outcome.exitCode != 0 && outcome.exitCode != 1) __builtin_trap();
    } else if (parsed.error.rfind("fuzz.txt:", 0) != 0) {
        __builtin_trap();  // an error names the script and its line
    }
    Platform::Log::Clear();
    return 0;
}
