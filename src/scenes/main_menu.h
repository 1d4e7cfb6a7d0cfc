#pragma once
// A simple menu: load a scene by name behind a loading object, or quit.
#include <string>

#include "platform/engine/component.h"

class MainMenu : public Platform::Component {
public:
    Platform::SceneObject* Loading = nullptr;
    void LoadLevel(std::string name);
    void Exit();
};
