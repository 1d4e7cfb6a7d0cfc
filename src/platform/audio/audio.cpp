/*
 * Plays a sound by name through the current AudioSystem, returning true only if a voice really
 * started. Both calls check for a system first, so without one no name is looked up or logged.
 */
#include "platform/audio/audio.h"

#include <set>
#include <string>

#include "platform/app/log.h"
#include "platform/audio/audio_system.h"

namespace Platform {
namespace {

// The clip, or nullptr with one log line per unknown name.
AudioClipRef Lookup(std::string_view name) {
    std::string error;
    AudioClipRef ref = AudioClipRef::Find(name, &error);
    if (!ref) {
        static std::set<std::string, std::less<>> logged;
        // insert reports true only for a name not yet in the set, which limits the log to one
        // line.
        if (logged.insert(std::string(name)).second) Log::Info("audio: " + error);
    }
    return ref;
}

}  // namespace

bool Audio::PlayOneShot(std::string_view name, float volume) {
    AudioSystem* system = AudioSystem::Current();
    if (!system) return false;
    const AudioClipRef clip = Lookup(name);
    return clip && system->PlayOneShot(clip, volume) != NoVoice;
}

bool Audio::PlayAtPoint(std::string_view name, const Vec3& position, float volume) {
    AudioSystem* system = AudioSystem::Current();
    if (!system) return false;
    const AudioClipRef clip = Lookup(name);
    return clip && system->PlayAtPoint(clip, position, volume) != NoVoice;
}

}  // namespace Platform
