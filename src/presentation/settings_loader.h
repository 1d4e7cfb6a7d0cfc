#pragma once
// Restores a scene's ambient sound and main-camera effects from the saved
// settings before its first frame; the settings window finds the main camera
// and the ambient sound through it.
#include "platform/engine/component.h"

namespace Platform {
class AudioSource;
class Camera;
}  // namespace Platform

class SettingsLoader : public Platform::Component {
public:
    Platform::WeakRef<Platform::AudioSource> AmbiantSound;
    Platform::WeakRef<Platform::Camera> mainCamera;  // found by the tag "MainCamera" when not set

    void OnStart() override;

    // Plays or stops the ambient sound (on only for the saved value 3).
    void ApplyAmbientSound(int saved);
    // The main camera, looked up by tag when the field is empty.
    Platform::Camera* MainCamera();
};
