/*
 * Binds AudioSource's settings and its four playback calls to string names in the registry,
 * through member pointers, and registers AudioListener by type name alone.
 */
#include "platform/audio/register_audio.h"

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/data/registry.h"

namespace Platform {

void RegisterAudioComponents() {
    // The strings are written out separately from the C++ names, so renaming a member leaves its
    // string as it was; whatever refers to a string must change along with it.
    Register<AudioSource>("Platform.AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Field("mute", &AudioSource::mute)
        .Field("ignoreTimeScale", &AudioSource::ignoreTimeScale)
        .Field("bus", &AudioSource::bus)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop)
        .Operation("Pause", &AudioSource::Pause)
        .Operation("UnPause", &AudioSource::UnPause);
    Register<AudioListener>("Platform.AudioListener");
}

}  // namespace Platform
