/*
 * Puts the saved graphics, sound and camera effects into force when a scene starts. Graphics come
 * first, then the ambient sound, then the effects on the main camera; a missing source, camera or
 * effect is passed over. The settings window later calls the same sound and camera methods, so
 * both also have to work outside start-up.
 */
#include "presentation/settings_loader.h"

#include "core/pref_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/components/bloom.h"
#include "platform/render/components/camera.h"
#include "platform/render/components/color_grading.h"
#include "platform/render/components/sun_shafts.h"
#include "presentation/settings.h"
#include "presentation/settings_keys.h"

namespace PrefKeys = TorvikGame::PrefKeys;

using Platform::PlayerPrefs;

void SettingsLoader::ApplyAmbientSound(int saved) {
    Platform::AudioSource* source = AmbiantSound.get();
    if (!source) return;
    if (SettingsKeys::IsOn(saved)) {
        // A source already playing is left alone, so applying 3 twice does not call Play again; a
        // saved 1 counts as off and stops it.
        if (!source->isPlaying()) source->Play();
    } else {
        source->Stop();
    }
}

Platform::Camera* SettingsLoader::MainCamera() {
    // The first tagged object with a camera is remembered, so later calls skip the search. If none
    // is found the result is null, and callers must test for it.
    if (!mainCamera) {
        if (Platform::Scene* scene = Platform::Engine::ActiveScene())
            for (Platform::SceneObject* o : scene->FindWithTag("MainCamera"))
                if (auto* c = o->GetComponent<Platform::Camera>()) {
                    mainCamera = Platform::WeakRef<Platform::Camera>(c);
                    break;
                }
    }
    return mainCamera.get();
}

void SettingsLoader::OnStart() {
    Settings::ApplySavedGraphics();
    ApplyAmbientSound(PlayerPrefs::GetInt(PrefKeys::AmbientSound, 0));
    Platform::Camera* camera = MainCamera();
    // Without a camera only the effects are skipped; graphics and sound are already applied above.
    if (!camera) return;
    const Platform::SceneObject& o = camera->gameObject();
    // A key never saved reads as 0, which switches the effect off whatever state the scene gave
    // it.
    if (auto* shafts = o.GetComponent<Platform::SunShafts>())
        shafts->SetEnabled(SettingsKeys::IsOn(PlayerPrefs::GetInt(PrefKeys::Shaft, 0)));
    // Bloom follows the key its toggle writes ("amplifyColor" has no writer, so reading it would
    // always switch bloom off at scene start); colour grading is restored here as well.
    if (auto* bloom = o.GetComponent<Platform::Bloom>())
        bloom->SetEnabled(SettingsKeys::IsOn(PlayerPrefs::GetInt(PrefKeys::Bloom, 0)));
    if (auto* grading = o.GetComponent<Platform::ColorGrading>())
        grading->SetEnabled(SettingsKeys::IsOn(PlayerPrefs::GetInt(PrefKeys::ColorGrading, 0)));
}
