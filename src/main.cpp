// Torvik Parking: the executable.
#include "game/replay/attempt_probe.h"
#include "platform/runtime/runtime.h"
#include "platform/window/picture_check.h"
#include "platform/window/window_presenter.h"
#include "registry/game_registry.h"

// Fills the hook table with the game's callbacks, the picture check, the window presenter and the
// replay prelude, then hands control to RunGame, whose result becomes the exit code.
int main(int argc, char** argv) {
    Platform::GameHooks hooks;
    hooks.registerComponents = TorvikGame::RegisterGameComponents;
    hooks.applySettings = TorvikGame::ApplyGameSettings;
    hooks.checkScene = TorvikGame::CheckGameScene;
    hooks.checkAssets = Platform::CheckPictures;
    hooks.presenter = Platform::MakeWindowPresenter;
    hooks.replayPrelude = TorvikGame::Game::kReplayPrelude;
    // Has to precede the return below, which gives RunGame control.
    TorvikGame::Game::InstallAttemptProbe();
    return Platform::RunGame(argc, argv, hooks);
}
