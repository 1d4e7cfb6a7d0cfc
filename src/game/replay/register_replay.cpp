/*
 * Registers the replay offer, the replay view and the ghost switch under the names that data and
 * scripts use for them. Each entry ties a name to a member, so renaming a string here breaks
 * whatever refers to it, even though the code still compiles.
 */
#include "game/replay/register_replay.h"

#include "game/replay/ghost_setting.h"
#include "game/replay/replay_view.h"
#include "platform/data/registry.h"
#include "platform/ui/toggle.h"
#include "platform/ui/weak_field.h"

namespace TorvikGame::Game {

void RegisterReplayComponents() {
    using Platform::Register;
    // Only Play is exposed; whether the offer is showing stays internal state.
    Register<ReplayOffer>("TorvikGame.Game.ReplayOffer").Operation("Play", &ReplayOffer::Play);
    Register<ReplayView>("TorvikGame.Game.ReplayView")
        .Field("paused", &ReplayView::paused)
        .Field("speed", &ReplayView::speed)
        .Field("seconds", &ReplayView::seconds)
        .Operation("TogglePause", &ReplayView::TogglePause)
        .Operation("SetQuarterSpeed", &ReplayView::SetQuarterSpeed)
        .Operation("SetNormalSpeed", &ReplayView::SetNormalSpeed)
        .Operation("SetFourTimesSpeed", &ReplayView::SetFourTimesSpeed)
        .Operation("NextView", &ReplayView::NextView)
        .Operation("Close", &ReplayView::Close);
    // The toggle field is how the switch gets its widget; without one both of its methods do
    // nothing.
    Register<GhostSetting>("TorvikGame.Game.GhostSetting")
        .Field("toggle", &GhostSetting::toggle)
        .Operation("Set_Ghost", &GhostSetting::Set_Ghost);
}

}  // namespace TorvikGame::Game
