/*
 * Steps through a list of checkpoints, keeping at most one active and aiming the indicator lights
 * at it. StartChain() shows the first at once and looks for the player's lights after the frame
 * ends; each NextCheckpoint() call then moves both on.
 */
#include "game/checkpoint_manager.h"

#include "platform/engine/scene.h"
#include "platform/vehicle/indicator_lights.h"

void CheckpointManager::OnStart() { StartSequence(StartChain()); }

// The car's lights, and a trailer's (they flash once it is hitched), point at the same checkpoint.
void CheckpointManager::PointAt(Platform::Transform* target) {
    if (fLight) fLight->SetTarget(target);
    // The scene is searched again on each call, so lights added since the last checkpoint are
    // included.
    if (Platform::Scene* scene = gameObject().GetScene())
        for (Platform::IndicatorLights* l : scene->FindObjectsOfType<Platform::IndicatorLights>())
            if (l != fLight && !l->gameObject().CompareTag("Player")) l->SetTarget(target);
}

void CheckpointManager::ShowOnly(int index) {
    // Everything is hidden first, so an index outside the list, such as -1, leaves no checkpoint
    // showing.
    for (Platform::SceneObject* c : checkpoints)
        if (c) c->SetActive(false);
    if (index >= 0 && index < static_cast<int>(checkpoints.size()) && checkpoints[index])
        checkpoints[index]->SetActive(true);
}

Platform::Sequence CheckpointManager::StartChain() {
    ShowOnly(0);
    co_await Platform::WaitEndOfFrame();
    Platform::Scene* scene = gameObject().GetScene();
    if (!scene) co_return;
    for (Platform::SceneObject* o : scene->FindWithTag("Player")) {
        // Inactive player objects are passed over; the first active one decides, even if it has no
        // lights.
        if (!o->activeInHierarchy()) continue;
        fLight = o->GetComponent<Platform::IndicatorLights>();
        break;
    }
    if (!fLight) co_return;
    if (currentCheckpoint >= 0 && currentCheckpoint < static_cast<int>(checkpoints.size()) &&
        checkpoints[currentCheckpoint])
        PointAt(&checkpoints[currentCheckpoint]->GetTransform());
    fLight->SetActive(true);
}

void CheckpointManager::NextCheckpoint() {
    currentCheckpoint += 1;
    ShowOnly(-1);
    // With three checkpoints, the third call makes the index 3: all stay hidden and the lights
    // keep their last target.
    if (currentCheckpoint < static_cast<int>(checkpoints.size())) {
        ShowOnly(currentCheckpoint);
        if (fLight && checkpoints[currentCheckpoint]) PointAt(&checkpoints[currentCheckpoint]->GetTransform());
    }
}
