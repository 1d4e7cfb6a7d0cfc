/*
 * Moves the object along a sine about its starting height, at most Amp up or down, and turns it a
 * little each frame.
 */
#include "game/arrow_pointer.h"

#include <cmath>

#include "platform/engine/time.h"

void ArrowPointer::OnStart() { StartPos = transform().Position(); }

void ArrowPointer::OnUpdate() {
    t += Platform::Time::deltaTime();
    Offset = Amp * std::sin(t * Freq);
    transform().SetPosition(StartPos + Platform::Vec3(0, Offset, 0));
    transform().Rotate({0, 0.5f, 0});
}
