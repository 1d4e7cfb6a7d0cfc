/*
 * Registers the presentation components by name, each with the fields and operations that can be
 * reached by name. Every entry pairs a string with a member pointer. The compiler checks the
 * pointer but not the string, so renaming a member in C++ leaves its registered name as it was,
 * and changing a string breaks whatever still uses the old one.
 */
#include "presentation/register_presentation.h"

#include "platform/audio/audio_source.h"
#include "platform/data/registry.h"
#include "platform/render/components/camera.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/weak_field.h"
#include "presentation/fps.h"
#include "presentation/mirror_reflection.h"
#include "presentation/music_volume.h"
#include "presentation/settings.h"
#include "presentation/settings_loader.h"
#include "presentation/statistics.h"

void RegisterPresentationComponents() {
    using Platform::Register;
    // Fields hold the values and controls, operations are the methods that can be called by name.
    // A new setting that is to be changed by name needs its own Operation here as well as its
    // Field.
    Register<Settings>("Settings")
        .Field("AmbientSound", &Settings::AmbientSound)
        .Field("Shaft", &Settings::Shaft)
        .Field("colorGrading", &Settings::colorGrading)
        .Field("bloom", &Settings::bloom)
        .Field("ShowFPS", &Settings::ShowFPS)
        .Field("vSync", &Settings::vSync)
        .Field("resolutionDrop", &Settings::resolutionDrop)
        .Field("qualityDrop", &Settings::qualityDrop)
        .Field("antiAliasing", &Settings::antiAliasing)
        .Field("textureSampler", &Settings::textureSampler)
        .Field("resolutionListWidth", &Settings::resolutionListWidth)
        .Field("resolutionListHeight", &Settings::resolutionListHeight)
        .Field("fullScreen", &Settings::fullScreen)
        .Field("parkingSensors", &Settings::parkingSensors)
        .Field("notice", &Settings::notice)
        .Operation("Set_AmbientSound", &Settings::Set_AmbientSound)
        .Operation("Set_Shaft", &Settings::Set_Shaft)
        .Operation("Set_colorGrading", &Settings::Set_colorGrading)
        .Operation("Set_ShowFPS", &Settings::Set_ShowFPS)
        .Operation("Set_bloom", &Settings::Set_bloom)
        .Operation("Set_vSync", &Settings::Set_vSync)
        .Operation("Set_FullScreen", &Settings::Set_FullScreen)
        .Operation("Set_ParkingSensors", &Settings::Set_ParkingSensors)
        .Operation("SetQualityLevel", &Settings::SetQualityLevel)
        .Operation("SetResolution", &Settings::SetResolution)
        .Operation("SetAntiAliasing", &Settings::SetAntiAliasing)
        .Operation("SetTextureSampler", &Settings::SetTextureSampler);

    // The name here is "AmbiantSound", while Settings registers "AmbientSound"; the two strings
    // are not interchangeable.
    Register<SettingsLoader>("SettingsLoader")
        .Field("AmbiantSound", &SettingsLoader::AmbiantSound)
        .Field("mainCamera", &SettingsLoader::mainCamera);

    // LoadState is the one method offered by name; the rest are plain fields.
    Register<Statistics>("Statistics")
        .Field("TotalPassed", &Statistics::TotalPassed)
        .Field("TotalFailed", &Statistics::TotalFailed)
        .Field("PassedLevels", &Statistics::PassedLevels)
        .Field("TotalCollisions", &Statistics::TotalCollisions)
        .Field("TotalScores", &Statistics::TotalScores)
        .Field("levelXpTXT", &Statistics::levelXpTXT)
        .Field("levelXP", &Statistics::levelXP)
        .Operation("LoadState", &Statistics::LoadState);

    // Only the text colour is offered. The smoothed times are public too, but OnUpdate works them
    // out while running, so they stay out.
    Register<FPS>("FPS").Field("color", &FPS::color);

    // SetMusicVolume takes no value: it reads the registered slider, and without one it does
    // nothing.
    Register<MusicVolume>("MusicVolume")
        .Field("slider", &MusicVolume::slider)
        .Operation("SetMusicVolume", &MusicVolume::SetMusicVolume);

    // These four are the mirror's tunable values. It has no operations, as its work is done in the
    // OnBeforeRender and OnDisable hooks, and its texture and cameras are made on demand.
    Register<MirrorReflection>("MirrorReflection")
        .Field("m_DisablePixelLights", &MirrorReflection::m_DisablePixelLights)
        .Field("m_TextureSize", &MirrorReflection::m_TextureSize)
        .Field("m_ClipPlaneOffset", &MirrorReflection::m_ClipPlaneOffset)
        .Field("m_ReflectLayers", &MirrorReflection::m_ReflectLayers);
}
