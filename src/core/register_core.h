#pragma once

namespace TorvikGame {

// Makes the core components known to scene data; call once at start-up
// (an explicit call, since static libraries drop self-registering objects).
void RegisterCoreComponents();

}  // namespace TorvikGame
