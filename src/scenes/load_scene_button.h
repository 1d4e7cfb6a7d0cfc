#pragma once
// Loads a designer-named scene directly, without the transition.
#include <string>

#include "platform/engine/component.h"

class LoadSceneButton : public Platform::Component {
public:
    std::string _sceneName = "Scene2";
    void Load();
};
