/*
 * Loads the first scene of the build list whatever touches the volume: the collider is not looked
 * at, and an empty list leaves the contact without effect.
 */
#include "game/end_trigger.h"

#include "platform/data/scene_manager.h"
#include "platform/engine/scene.h"

void EndTrigger::OnStart() {
    if (Platform::Scene* scene = gameObject().GetScene()) {
        auto players = scene->FindWithTag("Player");
        CarPlayer = players.empty() ? nullptr : players.front();
    }
}

void EndTrigger::OnTriggerBegin(Platform::Collider&) {
    const auto& scenes = Platform::SceneManager::BuildList();
    if (!scenes.empty()) Platform::SceneManager::LoadScene(scenes.front());
}
