#pragma once
// The music's volume in the settings window: a slider from 0 to 1, saved under
// "MusicVolume" (a float, 0.8 when never set) and applied to the music bus of
// the mix at once and when each scene starts.
#include "core/pref_keys.h"
#include "platform/engine/component.h"

namespace Platform {
class Slider;
}

class MusicVolume : public Platform::Component {
public:
    static constexpr const char* Key = TorvikGame::PrefKeys::MusicVolume;
    static constexpr float Default = 0.8f;

    Platform::WeakRef<Platform::Slider> slider;

    void OnStart() override;
    // Wired to the slider's change: saves its value and applies it.
    void SetMusicVolume();

    // The saved volume, 0..1 (anything else saved reads as the nearest of them).
    static float Saved();
    static void Apply(float volume);
};
