#pragma once
// Some tests sweep one drive over many values of the same kind: every frame rate a
// screen may have, every car of the garage, several seeded starts per level and car.
// The release suite tries them all. Under the sanitizers (TORVIK_NARROW_SWEEPS=1, set
// by scripts/sanitize-and-fuzz.sh) the same code runs at the ends of each range only
// (the first car and the largest), or from one seeded start of several: what the
// sanitizers look for is in the code each case runs, which those cases already run,
// not in the values between them.
#include <cstdlib>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace TestSupport {

inline bool NarrowSweeps() {
    const char* v = std::getenv("TORVIK_NARROW_SWEEPS");
    return v && std::string_view(v) != "" && std::string_view(v) != "0";
}

// All the values, or under a narrow sweep the first and the last.
inline std::vector<int> Sweep(std::initializer_list<int> values) {
    std::vector<int> all(values);
    if (!NarrowSweeps() || all.size() <= 2) return all;
    return {all.front(), all.back()};
}

// The garage's first car, and its largest: the van, the longest, widest and heaviest.
inline constexpr int kFirstCar = 0;
inline constexpr int kLargestCar = 4;

// Every car of the garage's `count`, or under a narrow sweep the first and the largest.
inline std::vector<int> SweepCars(int count, int largest = kLargestCar) {
    std::vector<int> all;
    for (int car = 0; car < count; ++car) all.push_back(car);
    if (!NarrowSweeps() || count <= 2) return all;
    return {kFirstCar, largest};
}

}  // namespace TestSupport
