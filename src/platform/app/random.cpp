/*
 * Draws game numbers from one generator, seeded with 1 until Seed is called, and UUIDs from a
 * second one seeded by random_device. Each draw advances the shared sequence, so repeating a run
 * needs the same order of calls as well as the same seed.
 */
#include "platform/app/random.h"

#include <mutex>
#include <random>

namespace Platform {
namespace {
std::mt19937_64& Gen() {
    static std::mt19937_64 g(1);
    return g;
}
}  // namespace

void Random::Seed(std::uint64_t seed) { Gen().seed(seed); }

// Keeps the top 24 bits, which a float holds exactly, so the largest result is 16777215/16777216
// and rounding cannot reach 1.
float Random::Value() { return static_cast<float>((Gen()() >> 40) * (1.0 / 16777216.0)); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int maxExclusive) {
    // An empty range draws nothing, so the sequence does not advance.
    if (maxExclusive <= min) return min;
    // Computed in 64 bits because the span may not fit an int: -2000000000 to 2000000000 gives
    // 4000000000.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Gen()() % span));
}

std::string Random::NewUuid() {
    static std::mutex mutex;
    static std::mt19937_64 gen{std::random_device{}()};
    std::uint64_t hi, lo;
    {
        std::lock_guard lock(mutex);
        hi = gen();
        lo = gen();
    }
    hi = (hi & 0xffffffffffff0fffull) | 0x0000000000004000ull;  // version 4
    lo = (lo & 0x3fffffffffffffffull) | 0x8000000000000000ull;  // variant 10
    char buf[37];
    std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                  static_cast<unsigned>((hi >> 16) & 0xffff), static_cast<unsigned>(hi & 0xffff),
                  static_cast<unsigned>(lo >> 48), static_cast<unsigned long long>(lo & 0xffffffffffffull));
    return buf;
}

bool Random::IsUuidV4(const std::string& s) {
    if (s.size() != 36) return false;
    for (std::size_t i = 0; i < 36; ++i) {
        const char c = s[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    // Character 14 is the version digit. Character 19 starts with the variant bits 10, which
    // leaves 8, 9, a or b.
    return s[14] == '4' && (s[19] == '8' || s[19] == '9' || s[19] == 'a' || s[19] == 'b');
}

}  // namespace Platform
