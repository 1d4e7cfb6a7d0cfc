#pragma once
// A fingerprint of the running scene (object paths, active flags, transforms)
// and the preference store, so two runs can be compared. Rigid bodies add
// their velocities and whether they sleep.
#include <cstdint>
#include <string>

namespace Platform {

class Scene;

std::uint64_t StateHash(const Scene* scene);
std::string StateHashText(const Scene* scene);  // 16 hex digits

}  // namespace Platform
