#pragma once
// Registers the sound components for scene data: "Platform.AudioSource" and
// "Platform.AudioListener".
namespace Platform {

void RegisterAudioComponents();

}  // namespace Platform
