#pragma once
// Activates the level saved under "LevelID" from a designer-set list (the last
// one when the saved level is past the list) and deactivates the others.
#include <vector>

#include "platform/engine/component.h"

class LevelLoader : public Platform::Component {
public:
    std::vector<Platform::SceneObject*> Levels;

    void OnStart() override;
};
