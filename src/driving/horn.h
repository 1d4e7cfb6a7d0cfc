#pragma once
// The player's horn: sounds while the H key or the on-screen horn button is
// held, on the car that carries the player's tag.
#include <string>

#include "platform/engine/component.h"

class Horn : public Platform::Component {
public:
    std::string key = "h";

    // Wired to the on-screen button's press and release.
    void Press() { _button = true; }
    void Release() { _button = false; }
    bool Sounding() const { return _on; }

    void OnUpdate() override;
    void OnDisable() override;

private:
    void Set(bool on);
    bool _button = false;
    bool _on = false;
};
