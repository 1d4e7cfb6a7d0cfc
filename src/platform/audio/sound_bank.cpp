/*
 * Maps sound names to synthesis recipes and hands out the resulting clips. One fixed table drives
 * everything: names, loop flags and lengths are read straight from it, while Get runs a recipe
 * through a clip it caches under a mutex. The deferred flag decides whether Get makes the samples
 * at once.
 */
#include "platform/audio/sound_bank.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>

#include "platform/audio/sound_recipes.h"
#include "platform/audio/sound_synth.h"

namespace Platform {
namespace {

using Recipe = std::vector<float> (*)(int);

struct Known {
    SoundBank::Entry entry;
    Recipe recipe;
    double seconds;  // what the recipe makes (a test holds each to it)
};

// Music: whole bars of four beats.
constexpr double Bars(int bars, double bpm) { return bars * 4 * 60.0 / bpm; }

std::atomic<bool> g_deferred{false};

// Built on the first call and never changed after, so the pointers Lookup returns into it stay
// valid.
const std::vector<Known>& Table() {
    static const std::vector<Known> table{
        {{"engine", true}, &SoundRecipes::Engine, 2.0},
        {{"skid", true}, &SoundRecipes::Skid, 1.5},
        {{"ambient_city", true}, &SoundRecipes::AmbientCity, 29.0},
        {{"alarm", true}, &SoundRecipes::Alarm, 2.0},
        {{"success", false}, &SoundRecipes::Success, 1.0},
        {{"failure", false}, &SoundRecipes::Failure, 1.5},
        {{"coin", false}, &SoundRecipes::Coin, 0.45},
        {{"click", false}, &SoundRecipes::Click, 0.035},
        {{"collision", false}, &SoundRecipes::Collision, 0.6},
        {{"impact", false}, &SoundRecipes::Impact, 0.55},
        {{"touch", false}, &SoundRecipes::Touch, 0.34},
        {{"horn", true}, &SoundRecipes::Horn, 1.0},
        {{"sensor_beep", false}, &SoundRecipes::SensorBeep, 0.075},
        {{"sensor_tone", true}, &SoundRecipes::SensorTone, 0.5},
        {{"music_garage", true}, &SoundRecipes::MusicGarage, Bars(8, 100.0)},
        {{"music_drive", true}, &SoundRecipes::MusicDrive, Bars(8, 92.0)},
    };
    return table;
}

const Known* Lookup(std::string_view name) {
    for (const Known& k : Table())
        if (k.entry.name == name) return &k;
    return nullptr;
}

std::size_t FramesOf(const Known& k) { return SoundSynth::Frames(k.seconds, SoundBank::SampleRate); }

}  // namespace

const std::vector<SoundBank::Entry>& SoundBank::Entries() {
    static const std::vector<Entry> entries = [] {
        std::vector<Entry> e;
        for (const Known& k : Table()) e.push_back(k.entry);
        return e;
    }();
    return entries;
}

// Runs the recipe on every call, even for a name Get has already cached.
std::shared_ptr<const AudioClip> SoundBank::Generate(std::string_view name) {
    const Known* k = Lookup(name);
    if (!k) return nullptr;
    return AudioClip::Make(std::string(name), k->recipe(SampleRate), SampleRate);
}

std::shared_ptr<const AudioClip> SoundBank::Get(std::string_view name) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> cache;
    // Held while the samples are made, so two threads cannot make the same sound twice; a request
    // for any other sound waits too. A recipe must not call Get, as the mutex is not recursive.
    std::lock_guard lock(mutex);
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const Known* k = Lookup(name);
    if (!k) return nullptr;
    auto clip = std::make_shared<const AudioClip>(std::string(name), FramesOf(*k), SampleRate,
                                                  [recipe = k->recipe] { return recipe(SampleRate); });
    // Made now, while the scene that asks for it loads, unless nothing will be mixed.
    if (!g_deferred) clip->Samples();
    cache.emplace(std::string(name), clip);
    return clip;
}

std::size_t SoundBank::Frames(std::string_view name) {
    const Known* k = Lookup(name);
    return k ? FramesOf(*k) : 0;
}

// Read only when Get first makes a clip, so set it before then: clips already cached are not
// revisited.
void SoundBank::SetDeferred(bool deferred) { g_deferred = deferred; }

bool SoundBank::IsLoop(std::string_view name) {
    const Known* k = Lookup(name);
    return k && k->entry.loop;
}

}  // namespace Platform
