#pragma once
// Knows the drive's windows (finish, failed, leave, pause, settings, ad break):
// while one is open, what the drive draws over the screen by itself (the rear
// view, the sensors' panel) stands aside and the sensors keep quiet.
#include <vector>

#include "platform/engine/component.h"

class WindowWatch : public Platform::Component {
public:
    std::vector<Platform::SceneObject*> windows;

    // Whether a window of the running scene's watch is open (false when there is no watch).
    static bool AnyOpen();

    void OnEnable() override;
    void OnDisable() override;

private:
    bool Open() const;
};
