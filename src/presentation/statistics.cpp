#include "presentation/statistics.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/prefs/player_prefs.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

using Platform::PlayerPrefs;

void Statistics::LoadState() {
    const auto show = [](Platform::WeakRef<Platform::Text>& label, const char* key) {
        if (label) label->SetText(std::to_string(PlayerPrefs::GetInt(key, 0, 0, INT32_MAX)));
    };
    show(TotalPassed, "TotalPassed");
    show(TotalFailed, "TotalFailed");
    show(PassedLevels, "PassedLevels");
    show(TotalCollisions, "TotalCollisions");
    if (TotalScores) TotalScores->SetText(std::to_string(PlayerPrefs::GetInt("Coins", 0, 0, INT32_MAX)) + " $");
    const float xp = static_cast<float>(PlayerPrefs::GetInt("LevelXP", 0, 0, INT32_MAX));
    float shown = xp;
    if (Platform::Slider* s = levelXP.get()) {
        s->SetValue(xp);
        s->SetValue(std::clamp(s->Value(), 0.0f, s->MaxValue()));
        shown = s->Value();
    }
    if (levelXpTXT) levelXpTXT->SetText(fmt::format("{}", shown));  // shortest form: 12, 12.5
}
