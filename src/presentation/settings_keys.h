#pragma once
// How the settings are saved: on-off settings store 3 for on and 0 for off,
// and only 3 counts as on (files saved earlier rely on it).
namespace SettingsKeys {

inline constexpr int On = 3;
inline constexpr int Off = 0;
inline bool IsOn(int saved) { return saved == On; }
inline int Encode(bool on) { return on ? On : Off; }

// Drop-down index to multisamples: 0, 2, 4, 8; -1 for any other index.
inline int SamplesOf(int index) {
    switch (index) {
        case 0: return 0;
        case 1: return 2;
        case 2: return 4;
        case 3: return 8;
        default: return -1;
    }
}

// Multisamples to the drop-down's index (0 for none or an odd count).
inline int IndexOfSamples(int samples) { return samples >= 8 ? 3 : samples >= 4 ? 2 : samples >= 2 ? 1 : 0; }

}  // namespace SettingsKeys
