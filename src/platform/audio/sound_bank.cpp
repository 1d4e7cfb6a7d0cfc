#include "platform/audio/sound_bank.h"

#include <map>
#include <mutex>
#include <string>

#include "platform/audio/sound_recipes.h"

namespace Platform {
namespace {

using Recipe = std::vector<float> (*)(int);

struct Known {
    SoundBank::Entry entry;
    Recipe recipe;
};

const std::vector<Known>& Table() {
    static const std::vector<Known> table{
        {{"engine", true}, &SoundRecipes::Engine},
        {{"skid", true}, &SoundRecipes::Skid},
        {{"ambient_city", true}, &SoundRecipes::AmbientCity},
        {{"alarm", true}, &SoundRecipes::Alarm},
        {{"success", false}, &SoundRecipes::Success},
        {{"failure", false}, &SoundRecipes::Failure},
        {{"coin", false}, &SoundRecipes::Coin},
        {{"click", false}, &SoundRecipes::Click},
        {{"collision", false}, &SoundRecipes::Collision},
        {{"impact", false}, &SoundRecipes::Impact},
        {{"touch", false}, &SoundRecipes::Touch},
        {{"horn", true}, &SoundRecipes::Horn},
        {{"sensor_beep", false}, &SoundRecipes::SensorBeep},
        {{"sensor_tone", true}, &SoundRecipes::SensorTone},
        {{"music_garage", true}, &SoundRecipes::MusicGarage},
        {{"music_drive", true}, &SoundRecipes::MusicDrive},
    };
    return table;
}

const Known* Lookup(std::string_view name) {
    for (const Known& k : Table())
        if (k.entry.name == name) return &k;
    return nullptr;
}

}  // namespace

const std::vector<SoundBank::Entry>& SoundBank::Entries() {
    static const std::vector<Entry> entries = [] {
        std::vector<Entry> e;
        for (const Known& k : Table()) e.push_back(k.entry);
        return e;
    }();
    return entries;
}

std::shared_ptr<const AudioClip> SoundBank::Generate(std::string_view name) {
    const Known* k = Lookup(name);
    if (!k) return nullptr;
    return AudioClip::Make(std::string(name), k->recipe(SampleRate), SampleRate);
}

std::shared_ptr<const AudioClip> SoundBank::Get(std::string_view name) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> cache;
    std::lock_guard lock(mutex);
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto clip = Generate(name);
    if (clip) cache.emplace(std::string(name), clip);
    return clip;
}

bool SoundBank::IsLoop(std::string_view name) {
    const Known* k = Lookup(name);
    return k && k->entry.loop;
}

}  // namespace Platform
