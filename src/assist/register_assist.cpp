/*
 * Makes the parking assistant reachable by name, its settings and operations through the registry
 * and its autopilot through a script command that acts on the assistant found in the active scene.
 */
#include "assist/register_assist.h"

#include "assist/park_assist.h"
#include "platform/data/registry.h"
#include "platform/render/components/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/runtime/script.h"

namespace TorvikGame::Assist {

void RegisterAssistComponents() {
    using Platform::Register;
    Register<ParkAssist>("TorvikGame.Assist.ParkAssist")
        .Field("guide", &ParkAssist::guide)
        .Field("showMeButton", &ParkAssist::showMeButton)
        .Field("showMeText", &ParkAssist::showMeText)
        .Field("freeAfterFailures", &ParkAssist::freeAfterFailures)
        .Field("lineWidth", &ParkAssist::lineWidth)
        .Field("strayDistance", &ParkAssist::strayDistance)
        .Operation("ShowMe", &ParkAssist::ShowMe)
        .Operation("Park", &ParkAssist::Park)
        .Operation("Off", &ParkAssist::Off);
    // The assistant is looked up on each call, so no pointer to it is kept across scene changes.
    Platform::AddScriptCommand("autopilot", {"park", "off"}, [](const std::string& word, std::string& why) {
        ParkAssist* assist = ParkAssist::Find();
        if (!assist) {
            why = "no parking assistant in this scene";
            return false;
        }
        if (word == "park") assist->Park();
        else assist->Off();
        // True means the word was passed on, not that parking began: Park only logs when it finds
        // no level.
        return true;
    });
}

}  // namespace TorvikGame::Assist
