// Every audio test runs on SDL's silent driver, even when started from a
// terminal with speakers: set before any test opens a device.
#include <cstdlib>

namespace {
const bool g_dummyDriver = [] {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return true;
}();
}  // namespace
