/*
 * Merges key and button into one state each frame and passes only changes to the tagged cars'
 * audio.
 */
#include "driving/horn.h"

#include "platform/engine/scene.h"
#include "platform/input/input.h"
#include "platform/vehicle/vehicle_audio.h"

void Horn::OnUpdate() { Set(_button || (!key.empty() && Platform::Input::GetKey(key))); }

void Horn::OnDisable() {
    // Without this, a button held while disabling would sound again on re-enabling.
    _button = false;
    Set(false);
}

void Horn::Set(bool on) {
    if (on == _on) return;
    _on = on;
    Platform::Scene* scene = gameObject().GetScene();
    if (!scene) return;
    for (Platform::SceneObject* o : scene->FindWithTag("Player"))
        if (auto* audio = o->GetComponent<Platform::VehicleAudio>()) audio->SetHorn(on);
}
