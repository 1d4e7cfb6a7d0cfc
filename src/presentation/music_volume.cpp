/*
 * Loads the saved music volume when the component starts, shows it on the slider and sends it to
 * the music bus; a slider change takes the opposite way, from the slider to the preferences and
 * the bus.
 */
#include "presentation/music_volume.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/slider.h"

float MusicVolume::Saved() {
    using Platform::PlayerPrefs;
    if (!PlayerPrefs::HasKey(Key)) return Default;
    // Saved as a float; a whole number written by hand (a script's "pref set MusicVolume 0") counts too.
    const float asFloat = PlayerPrefs::GetFloat(Key, -1.0f), asIntMarker = PlayerPrefs::GetFloat(Key, -2.0f);
    // If no float is stored, each read returns its own fallback, -1 and -2; the mismatch sends the
    // read to GetInt.
    const float v = asFloat == asIntMarker ? asFloat : float(PlayerPrefs::GetInt(Key, 1));
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : Default;
}

void MusicVolume::Apply(float volume) {
    if (auto* audio = Platform::AudioSystem::Current()) audio->SetBusShare(Platform::AudioBus::Music, volume);
}

void MusicVolume::OnStart() {
    const float v = Saved();
    // Set without notifying, so that loading does not save the value straight back.
    if (Platform::Slider* s = slider.get()) s->SetValueWithoutNotify(v);
    Apply(v);
}

void MusicVolume::SetMusicVolume() {
    Platform::Slider* s = slider.get();
    if (!s) return;
    const float v = std::clamp(s->Value(), 0.0f, 1.0f);
    Platform::PlayerPrefs::SetFloat(Key, v);
    Apply(v);
}
