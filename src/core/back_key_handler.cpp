#include "core/back_key_handler.h"

#include "platform/data/scene_manager.h"
#include "platform/engine/scene_object.h"
#include "platform/input/input.h"

namespace TorvikGame {

bool BackKeyHandler::BackPressed() {
    using Platform::Input;
    return Input::GetKeyDown("escape") || Input::GetKeyDown("pad start") || Input::GetKeyDown("pad b");
}

void BackKeyHandler::Back() {
    for (const BackTarget& target : _windows)
        if (target.window && target.window->activeInHierarchy()) {
            target.onBack.Invoke();
            return;
        }
    onNothingOpen.Invoke();
}

void BackKeyHandler::OnUpdate() {
    // During a switch the scene is on its way out: a window opened now would be lost.
    if (!BackPressed() || Platform::SceneManager::HasPendingLoad()) return;
    Back();
}

}  // namespace TorvikGame
