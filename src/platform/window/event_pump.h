#pragma once
// Turns SDL's window and input events into the game's input (Input::Inject*):
// keys by name, mouse buttons, motion and wheel, fingers, a game controller
// (left stick to the axes, triggers), window resizes (the screen size) and
// quit. While a full-screen ad covers the game, presses go to the ad (its close
// button) and not to the game; a press on the banner goes to the banner.
// The window put away (minimised, hidden, in the background) or without the
// keyboard focus pauses the application (Engine::SetPaused) until it is back
// and focused: one pause and one resume however many events come.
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

    bool ApplicationPaused() const { return paused_; }

private:
    void HandleEvent(const void* sdlEvent);
    glm::vec2 ToScreen(int windowId, float x, float y, bool normalised) const;  // painter pixels
    void UpdateScreenSize();
    void HandleWindowEvent(int windowEvent);
    void UpdatePause();

    GraphicsDevice& device_;
    bool controllerSubsystem_ = false;
    bool adHeldPointer_ = false;  // the current press went to an ad
    bool quit_ = false;
    bool away_ = false;       // minimised, hidden or in the background
    bool unfocused_ = false;
    bool paused_ = false;     // what the engine was last told
};

}  // namespace Platform
