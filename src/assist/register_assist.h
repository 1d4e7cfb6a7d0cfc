#pragma once
// The parking assistant's components and its script command
// ("autopilot park" hands the car to it, "autopilot off" takes it back).

namespace TorvikGame::Assist {

void RegisterAssistComponents();

}  // namespace TorvikGame::Assist
