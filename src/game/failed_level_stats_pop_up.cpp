#include "game/failed_level_stats_pop_up.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/pref_keys.h"
#include "game/level_text.h"
#include "game/parking_manager.h"
#include "platform/engine/scene.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace PrefKeys = TorvikGame::PrefKeys;

using Platform::PlayerPrefs;
namespace LevelText = TorvikGame::LevelText;

namespace {

const Platform::Color kRed{1, 0, 0, 1};

void Paint(const std::vector<Platform::Text*>& labels, Platform::UiImage* frame) {
    for (Platform::Text* t : labels)
        if (t) t->color = kRed;
    if (frame) frame->color = kRed;
}

}  // namespace

void FailedLevelStatsPopUp::OnStart() {
    // A label that holds no number counts as no touches.
    _collisions = _touchText ? std::atoi(_touchText->text.c_str()) : 0;
    const Platform::Scene* scene = gameObject().GetScene();
    const ParkingManager* judge = scene ? scene->FindObjectOfType<ParkingManager>() : nullptr;
    if (judge && judge->FellOff()) {
        // Neither the touches nor the clock: the reason alone says it.
        if (_reasonText) _reasonText->SetText("Off the deck");
        return;
    }
    // A level without a clock shows no time at all.
    const bool timed = judge && judge->timeLimit;
    if (_timeFrame && !timed) _timeFrame->gameObject().SetActive(false);
    if (_collisions >= 3) {
        // The time that was left when the touches ended it.
        if (_timeText && timed) _timeText->SetText(LevelText::Clock(judge->minutes, judge->seconds));
        Paint(_touchRelatedText, _touchFrame);
        if (_reasonText) _reasonText->SetText("Too many touches");
    } else {
        Paint(_timeRelatedText, _timeFrame);
        if (_timeText) _timeText->SetText("00:00");
        if (_reasonText) _reasonText->SetText("Time is up");
    }
}
