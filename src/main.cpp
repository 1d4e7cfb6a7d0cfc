// Torvik Parking: the executable.
#include "platform/runtime/runtime.h"
#include "registry/game_registry.h"

int main(int argc, char** argv) {
    Platform::GameHooks hooks;
    hooks.registerComponents = TorvikGame::RegisterGameComponents;
    hooks.applySettings = TorvikGame::ApplyGameSettings;
    hooks.checkScene = TorvikGame::CheckGameScene;
    return Platform::RunGame(argc, argv, hooks);
}
