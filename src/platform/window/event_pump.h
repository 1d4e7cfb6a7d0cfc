#pragma once
// Turns SDL's window and input events into the game's input (Input::Inject*):
// keys by name, mouse buttons, motion and wheel, fingers, a game controller
// (left stick to the axes, triggers), window resizes (the screen size) and
// quit. While a full-screen ad covers the game, presses go to the ad (its close
// button) and not to the game; a press on the banner goes to the banner.
#include <glm/glm.hpp>

namespace Platform {

class GraphicsDevice;

class EventPump {
public:
    explicit EventPump(GraphicsDevice& device);
    ~EventPump();
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    // False when the player closed the window.
    bool Pump();

    // A press at a point of the screen in painter pixels (origin top-left): true
    // when the ads took it (so the game does not see it).
    static bool PressAds(glm::vec2 screenPoint, int screenWidth, int screenHeight);

private:
    void HandleEvent(const void* sdlEvent);
    glm::vec2 ToScreen(int windowId, float x, float y, bool normalised) const;  // painter pixels
    void UpdateScreenSize();

    GraphicsDevice& device_;
    bool controllerSubsystem_ = false;
    bool adHeldPointer_ = false;  // the current press went to an ad
    bool quit_ = false;
};

}  // namespace Platform
