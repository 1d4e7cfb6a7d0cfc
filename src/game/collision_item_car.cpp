#include "game/collision_item_car.h"

#include "platform/audio/audio_source.h"
#include "platform/render/components/light.h"
#include "platform/render/components/mesh_renderer.h"

void CollisionItemCar::OnCounted() {
    StartSequence(Alarm());
    if (auto* source = GetComponent<Platform::AudioSource>()) source->Play();
}

// Never ends by itself; a second hit runs a second one alongside.
Platform::Sequence CollisionItemCar::Alarm() {
    for (;;) {
        for (Platform::Light* light : AlarmLights) {
            if (!light) continue;
            light->SetEnabled(!light->enabled());
            // The lamp's glass, when it has one, lights with it.
            if (auto* lamp = light->GetComponent<Platform::MeshRenderer>()) lamp->SetEnabled(light->enabled());
        }
        co_await Platform::WaitSeconds(AlarmDelay);
    }
}
