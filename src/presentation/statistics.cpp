/*
 * Reads the career counts, money and experience from the preference store and writes them to
 * whichever labels and bar are set, saving nothing back.
 */
#include "presentation/statistics.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/pref_keys.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace PrefKeys = TorvikGame::PrefKeys;

using Platform::PlayerPrefs;

void Statistics::LoadState() {
    const auto show = [](Platform::WeakRef<Platform::Text>& label, const char* key) {
        if (label) label->SetText(std::to_string(PlayerPrefs::GetInt(key, 0, 0, INT32_MAX)));
    };
    show(TotalPassed, PrefKeys::TotalPassed);
    show(TotalFailed, PrefKeys::TotalFailed);
    show(PassedLevels, PrefKeys::PassedLevels);
    show(TotalCollisions, PrefKeys::TotalCollisions);
    if (TotalScores) TotalScores->SetText(std::to_string(PlayerPrefs::GetInt(PrefKeys::Coins, 0, 0, INT32_MAX)) + " $");
    // A float holds whole numbers exactly only up to 16777216, so larger experience may be
    // rounded.
    const float xp = static_cast<float>(PlayerPrefs::GetInt(PrefKeys::LevelXp, 0, 0, INT32_MAX));
    // With no bar set, the label shows the saved number without an upper limit from the bar.
    float shown = xp;
    if (Platform::Slider* s = levelXP.get()) {
        s->SetValue(xp);
        // Bounding the bar's own value keeps label and bar in agreement: with a maximum of 100, a
        // saved 250 shows as 100.
        s->SetValue(std::clamp(s->Value(), 0.0f, s->MaxValue()));
        shown = s->Value();
    }
    if (levelXpTXT) levelXpTXT->SetText(fmt::format("{}", shown));  // shortest form: 12, 12.5
}
