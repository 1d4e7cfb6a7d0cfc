/*
 * Turns a sound name from data into a shared clip. Names ending in .wav are checked against the
 * asset root and loaded through a cache; other names go to the sound bank. Find reports a failure
 * as text, and Read turns that text into a data error at the node.
 */
#include "platform/audio/audio_clip_ref.h"

#include <cctype>
#include <filesystem>
#include <map>
#include <mutex>

#include "platform/audio/sound_bank.h"
#include "platform/audio/wav_file.h"
#include "platform/data/resources.h"

namespace fs = std::filesystem;

namespace Platform {
namespace {

std::string KnownNames() {
    std::string names;
    for (const auto& e : SoundBank::Entries()) names += (names.empty() ? "" : ", ") + std::string(e.name);
    return names;
}

bool IsWavPath(std::string_view name) {
    if (name.size() < 4) return false;
    std::string ext(name.substr(name.size() - 4));
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".wav";
}

// Files stay inside the asset root: no absolute paths, no "..".
bool InsideRoot(const fs::path& relative) {
    if (relative.is_absolute() || relative.has_root_name()) return false;
    // Each part is compared, so "a..b.wav" passes, while "sounds/../x.wav" is refused although it
    // would end up inside the root.
    for (const auto& part : relative)
        if (part == "..") return false;
    return true;
}

std::shared_ptr<const AudioClip> LoadWav(const std::string& name, std::string* error) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const AudioClip>> cache;
    // Normalised, so "sounds/./horn.wav" and "sounds/horn.wav" share one cache entry.
    const std::string file = (fs::path(Resources::Root()) / name).lexically_normal().string();
    // Held during the load as well, so two threads asking for the same file read it once.
    std::lock_guard lock(mutex);
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    auto clip = WavFile::Load(file, error);
    // Failures are not kept: a later call tries the file again.
    if (clip) cache.emplace(file, clip);
    return clip;
}

}  // namespace

AudioClipRef AudioClipRef::Find(std::string_view name, std::string* error) {
    std::string why;
    AudioClipRef ref;
    ref.name = std::string(name);
    if (IsWavPath(name)) {
        if (!InsideRoot(fs::path(std::string(name))))
            why = "sound file '" + ref.name + "' must be a path inside the assets folder";
        else
            ref.clip = LoadWav(ref.name, &why);
    } else {
        ref.clip = SoundBank::Get(name);
        if (!ref.clip)
            why = "unknown sound '" + ref.name + "' (one of " + KnownNames() + ", or a .wav file under the assets folder)";
    }
    if (!ref.clip) {
        if (error) *error = why;
        return {};
    }
    return ref;
}

void FieldTraits<AudioClipRef>::Read(const DataNode& n, AudioClipRef& out, LoadContext&) {
    // Null and an empty string both mean no sound and are not errors.
    out = {};
    if (n.IsNull()) return;
    const std::string name = n.AsString();
    if (name.empty()) return;
    std::string error;
    out = AudioClipRef::Find(name, &error);
    if (!out) n.Fail(error);
}

}  // namespace Platform
