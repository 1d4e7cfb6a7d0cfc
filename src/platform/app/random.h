#pragma once
// The game's random numbers: one seeded generator (--seed) so runs repeat.
#include <cstdint>
#include <string>

namespace Platform {

class Random {
public:
    static void Seed(std::uint64_t seed);
    static float Value();                        // [0, 1)
    static float Range(float min, float max);    // [min, max)
    static int Range(int min, int maxExclusive);
    // A fresh version-4 UUID in its 36-character lower-case form. Not from the
    // seeded generator: identifiers must differ across runs.
    static std::string NewUuid();
    static bool IsUuidV4(const std::string& text);
};

}  // namespace Platform
