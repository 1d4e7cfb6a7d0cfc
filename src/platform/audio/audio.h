#pragma once
// Fire-and-forget sounds for code that has no audio source at hand: the UI's
// click, a pick-up whose object is about to go. By name, as in data ("click",
// "coin", "sounds/x.wav"). Silent, and false, without an open audio system or
// for an unknown name (logged once per name).
#include <string_view>

#include "platform/engine/math.h"

namespace Platform {

class Audio {
public:
    // 2D, on real time: heard while the game is paused, outlives the scene.
    static bool PlayOneShot(std::string_view name, float volume = 1.0f);
    // 3D at a world position, on game time: pauses with the game, ends with the scene.
    static bool PlayAtPoint(std::string_view name, const Vec3& position, float volume = 1.0f);
};

}  // namespace Platform
