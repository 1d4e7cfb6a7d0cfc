/*
 * Counts the car's hits in the ParkingManager found at start, adds them to the saved total and
 * fails the level at the fourth. CollisionCount is shared by the obstacles of that manager, while
 * the cooldown belongs to one obstacle, so hits on two of them within three seconds both count.
 */
#include "game/collision_item.h"

#include <string>

#include "core/pref_keys.h"
#include "game/parking_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/text.h"

namespace PrefKeys = TorvikGame::PrefKeys;

using Platform::PlayerPrefs;

void CollisionItem::OnStart() {
    Platform::Scene* scene = gameObject().GetScene();
    if (!scene) return;
    for (Platform::SceneObject* o : scene->FindWithTag("Manager"))
        if (o->activeInHierarchy())
            if (auto* m = o->GetComponent<ParkingManager>()) {
                triggerManager = m;
                return;
            }
}

void CollisionItem::OnCollisionBegin(const Platform::Collision& collision) {
    // CanCollid is true while hits are ignored: from a counted hit until Cooldown clears it.
    if (CanCollid || !collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
    ParkingManager* manager = triggerManager.get();
    // Once the attempt is over (scored or out of time) nothing more is counted.
    if (!manager || manager->AttemptOver()) return;
    manager->CollisionCount += 1;
    PlayerPrefs::AddInt(PrefKeys::TotalCollisions, 1, 0);
    if (manager->AlarmSound) manager->AlarmSound->Play();
    OnCounted();
    CanCollid = true;
    StartSequence(Cooldown());
    const std::string count = std::to_string(manager->CollisionCount);
    if (manager->CollistionCountText) manager->CollistionCountText->SetText(count);
    if (manager->FailedTouchText) manager->FailedTouchText->SetText(count);
    // Hits one to three only update the totals and labels; the fourth ends the attempt here, not
    // in the manager.
    if (manager->CollisionCount >= 4) {
        if (manager->FailedMenu) manager->FailedMenu->SetActive(true);
        if (manager->Controller) manager->Controller->SetActive(false);
        if (auto* body = collision.gameObject->GetComponent<Platform::RigidBody>()) body->SetKinematic(true);
        PlayerPrefs::AddInt(PrefKeys::TotalFailed, 1, 0);
        // Done last because the steps above still use the manager; a later hit then finds none and
        // stops at the check above.
        Platform::Engine::Destroy(manager);
    }
}

Platform::Sequence CollisionItem::Cooldown() {
    co_await Platform::WaitSeconds(3);
    CanCollid = false;
}
