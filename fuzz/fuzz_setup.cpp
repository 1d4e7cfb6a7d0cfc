/*
 * Brings the process into one fixed state before a fuzz target touches the engine, and hands out a
 * scratch directory named after the process id. Both functions do their work in the initializer of
 * a function-local static, so the first call pays for it and later calls return at once.
 */
#include "fuzz_setup.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/app/clock.h"
#include "platform/app/log.h"
#include "platform/data/resources.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/host_systems.h"
#include "registry/game_registry.h"

namespace FuzzSetup {

void Once() {
    static const bool done = [] {
        Platform::Log::SetEcho(false);
        Platform::Clock::UseSimulated(true);
        Platform::Resources::SetRoot(std::string(TORVIK_SOURCE_DIR) + "/assets");
        Platform::RegisterHostComponents();
        TorvikGame::RegisterGameComponents();
        Platform::PlayerPrefs::OpenInMemory();
        return true;
    }();
    (void)done;
}

const std::string& ScratchFolder() {
    // Never destroyed: the exit handler below still reads it.
    static const std::string& folder = *new std::string([] {
        // Memory-backed where there is one: the store's fsyncs would set the pace.
        std::error_code ec;
        const auto base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                        : std::filesystem::temp_directory_path();
        const auto dir = base / ("torvik-fuzz-" + std::to_string(getpid()));
        // Process ids are reused, and a run that traps never reaches the exit handler, so a folder
        // of the same name may still hold files.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchFolder(), ignored);
        });
        return dir.string();
    }());
    return folder;
}

}  // namespace FuzzSetup
