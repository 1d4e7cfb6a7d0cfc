/*
 * A collider tagged "Player" drives both handlers: entering switches the camera, locks camera
 * changes and shows the checkpoints, while leaving returns to camera 0 and lifts the lock. Leaving
 * does not undo the rest: the checkpoints stay shown and the help arrow is gone after the first
 * entry.
 */
#include "game/trailer_camera.h"

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/physics/collider.h"
#include "platform/vehicle/camera_manager.h"

void TrailerCamera::OnStart() {
    if (checkPoints) checkPoints->SetActive(false);
    if (Platform::Scene* scene = gameObject().GetScene()) manager = scene->FindObjectOfType<Platform::CameraManager>();
}

void TrailerCamera::OnTriggerBegin(Platform::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // The car spawns after this volume started: look again if none was there.
    if (!manager)
        if (Platform::Scene* scene = gameObject().GetScene()) manager = scene->FindObjectOfType<Platform::CameraManager>();
    if (manager) {
        manager->ActivateCamera(cameraIndex);
        manager->allowChange = false;
    }
    if (checkPoints) checkPoints->SetActive(true);
    if (helpArrow) {
        Platform::Engine::Destroy(helpArrow);
        // Cleared so that a later entry does not destroy the same object twice.
        helpArrow = nullptr;
    }
}

void TrailerCamera::OnTriggerEnd(Platform::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (manager) {
        manager->ActivateCamera(0);
        manager->allowChange = true;
    }
}
