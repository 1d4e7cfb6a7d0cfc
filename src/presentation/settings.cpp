#include "presentation/settings.h"

#include <algorithm>

#include "core/pref_keys.h"
#include "platform/app/log.h"
#include "platform/engine/engine.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/components/bloom.h"
#include "platform/render/components/camera.h"
#include "platform/render/components/color_grading.h"
#include "platform/render/components/graphics_settings.h"
#include "platform/render/components/sun_shafts.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/vehicle/steering_wheel.h"
#include "presentation/fps.h"
#include "presentation/settings_keys.h"
#include "presentation/settings_loader.h"

namespace PrefKeys = TorvikGame::PrefKeys;

using Platform::GraphicsSettings;
using Platform::PlayerPrefs;

namespace {

constexpr float WideAspect = 16.0f / 9.0f;

bool SavedOn(const char* key) { return SettingsKeys::IsOn(PlayerPrefs::GetInt(key, 0)); }

template <class T> void Enable(T* effect, bool on) {
    if (effect) effect->SetEnabled(on);
}

// The on-screen steering wheel of the vehicle controller recomputes its centre for the new screen,
// which the screen takes when this frame is drawn.
Platform::Sequence ReinitialiseSteeringWheels() {
    co_await Platform::WaitEndOfFrame();
    if (Platform::Scene* scene = Platform::Engine::ActiveScene())
        for (Platform::SteeringWheel* wheel : scene->FindObjectsOfType<Platform::SteeringWheel>()) wheel->Reinit();
}

std::string SizeLabel(int w, int h) { return std::to_string(w) + " x " + std::to_string(h); }

}  // namespace

SettingsLoader* Settings::Loader() const {
    Platform::Scene* scene = Platform::Engine::ActiveScene();
    return scene ? scene->FindObjectOfType<SettingsLoader>(true) : nullptr;
}

void Settings::ShowNotice(std::string text) {
    _notice = std::move(text);
    if (Platform::Text* t = notice.get()) t->SetText(_notice);
    if (!_notice.empty()) Platform::Log::Info("Settings: " + _notice);
}

bool Settings::FullScreenWanted() const {
    return GraphicsSettings::Display().fullscreenOnly || SavedOn(PrefKeys::FullScreen);
}

// With a real display the list is its modes: the size the game opened with first (so a first
// launch changes nothing), then every mode, largest first. Headless, the designer's lists stay.
void Settings::FillResolutionsFromDisplay() {
    const Platform::DisplayCaps& caps = GraphicsSettings::Display();
    if (caps.modes.empty()) return;
    std::vector<int> w, h;
    if (caps.launchWidth > 0 && caps.launchHeight > 0) {
        w.push_back(caps.launchWidth);
        h.push_back(caps.launchHeight);
    }
    for (auto it = caps.modes.rbegin(); it != caps.modes.rend(); ++it) {
        bool seen = false;
        for (size_t i = 0; i < w.size(); ++i) seen = seen || (w[i] == it->width && h[i] == it->height);
        if (!seen) {
            w.push_back(it->width);
            h.push_back(it->height);
        }
    }
    resolutionListWidth = w;
    resolutionListHeight = h;
    if (Platform::Dropdown* d = resolutionDrop.get()) {
        std::vector<std::string> labels;
        for (size_t i = 0; i < w.size(); ++i) labels.push_back(SizeLabel(w[i], h[i]));
        d->ClearOptions();
        d->AddOptions(labels);
    }
}

void Settings::FillQualityNames() {
    Platform::Dropdown* d = qualityDrop.get();
    if (d && d->options.empty()) d->AddOptions(GraphicsSettings::QualityNames());
}

void Settings::OnStart() {
    FillResolutionsFromDisplay();
    FillQualityNames();
    const auto setToggle = [](Platform::WeakRef<Platform::Toggle>& t, const char* key) {
        if (t) t->SetIsOn(SavedOn(key));
    };
    setToggle(AmbientSound, PrefKeys::AmbientSound);
    setToggle(Shaft, PrefKeys::Shaft);
    setToggle(colorGrading, PrefKeys::ColorGrading);
    setToggle(ShowFPS, PrefKeys::ShowFps);
    setToggle(bloom, PrefKeys::Bloom);
    setToggle(vSync, PrefKeys::VSync);
    setToggle(fullScreen, PrefKeys::FullScreen);
    if (parkingSensors)
        parkingSensors->SetIsOn(!PlayerPrefs::HasKey(PrefKeys::ParkingSensors) || SavedOn(PrefKeys::ParkingSensors));
    const auto setDrop = [](Platform::WeakRef<Platform::Dropdown>& d, const char* key) {
        if (d) d->SetValue(PlayerPrefs::GetInt(key, 0));
    };
    // The saved level is applied whether or not the list already shows it (a saved first entry,
    // Very Low, changes nothing in the list and would otherwise never be applied). Before the player
    // has chosen, each list shows the value in force, not its first entry.
    ApplySavedGraphics();
    if (qualityDrop) qualityDrop->SetValueWithoutNotify(GraphicsSettings::QualityLevel());
    setDrop(resolutionDrop, PrefKeys::Resolution);
    if (antiAliasing && !PlayerPrefs::HasKey(PrefKeys::AntiAliasing))
        antiAliasing->SetValueWithoutNotify(SettingsKeys::IndexOfSamples(GraphicsSettings::Values().antiAliasing));
    else setDrop(antiAliasing, PrefKeys::AntiAliasing);
    if (textureSampler && !PlayerPrefs::HasKey(PrefKeys::TextureSampler))
        textureSampler->SetValueWithoutNotify(GraphicsSettings::Values().textureLimit);
    else setDrop(textureSampler, PrefKeys::TextureSampler);
    // Until the player picks a size, the game keeps the one it opened with (`--size`, or the
    // window the desktop gave it); a picked size is applied at every start.
    if (PlayerPrefs::HasKey(PrefKeys::Resolution)) UpdateSettings("Resolution");
    for (const char* name : {"AntiAliasing", "TextureSampler", "ColorGrading", "ShowFPS", "Bloom", "vSync", "Shaft"})
        UpdateSettings(name);
}

void Settings::ApplySavedGraphics() {
    if (PlayerPrefs::HasKey(PrefKeys::Quality)) {
        const int last = static_cast<int>(GraphicsSettings::Levels().size()) - 1;
        GraphicsSettings::SetQualityLevel(std::clamp(PlayerPrefs::GetInt(PrefKeys::Quality, 0), 0, last), false);
    }
    // The level brings its own sampling and texture size; what the player picked stands over it.
    if (PlayerPrefs::HasKey(PrefKeys::AntiAliasing)) {
        const int samples = SettingsKeys::SamplesOf(PlayerPrefs::GetInt(PrefKeys::AntiAliasing, 0));
        if (samples >= 0 && GraphicsSettings::CannotSample(samples).empty()) GraphicsSettings::SetAntiAliasing(samples);
    }
    if (PlayerPrefs::HasKey(PrefKeys::TextureSampler))
        GraphicsSettings::SetTextureLimit(PlayerPrefs::GetInt(PrefKeys::TextureSampler, 0));
}

// Toggles: saved and applied at the end of the frame of the change.

void Settings::Set_AmbientSound() { StartSequence(AmbiantSound_Save()); }
void Settings::Set_Shaft() { StartSequence(Shaft_Save()); }
void Settings::Set_colorGrading() { StartSequence(colorGrading_Save()); }
void Settings::Set_ShowFPS() { StartSequence(ShowFPS_Save()); }
void Settings::Set_bloom() { StartSequence(Bloom_Save()); }
void Settings::Set_vSync() { StartSequence(vSync_Save()); }
void Settings::Set_FullScreen() { StartSequence(FullScreen_Save()); }
void Settings::Set_ParkingSensors() { StartSequence(ParkingSensors_Save()); }

Platform::Sequence Settings::AmbiantSound_Save() {
    co_await Platform::WaitEndOfFrame();
    if (!AmbientSound) co_return;
    const int v = SettingsKeys::Encode(AmbientSound->IsOn());
    PlayerPrefs::SetInt(PrefKeys::AmbientSound, v);
    if (SettingsLoader* loader = Loader()) loader->ApplyAmbientSound(v);
}

Platform::Sequence Settings::Shaft_Save() {
    co_await Platform::WaitEndOfFrame();
    if (!Shaft) co_return;
    PlayerPrefs::SetInt(PrefKeys::Shaft, SettingsKeys::Encode(Shaft->IsOn()));
    UpdateSettings("Shaft");
}

Platform::Sequence Settings::colorGrading_Save() {
    co_await Platform::WaitEndOfFrame();
    if (!colorGrading) co_return;
    PlayerPrefs::SetInt(PrefKeys::ColorGrading, SettingsKeys::Encode(colorGrading->IsOn()));
    UpdateSettings("ColorGrading");
}

Platform::Sequence Settings::ShowFPS_Save() {
    co_await Platform::WaitEndOfFrame();
    if (!ShowFPS) co_return;
    PlayerPrefs::SetInt(PrefKeys::ShowFps, SettingsKeys::Encode(ShowFPS->IsOn()));
    UpdateSettings("ShowFPS");
}

Platform::Sequence Settings::Bloom_Save() {
    co_await Platform::WaitEndOfFrame();
    if (!bloom) co_return;
    PlayerPrefs::SetInt(PrefKeys::Bloom, SettingsKeys::Encode(bloom->IsOn()));
    UpdateSettings("Bloom");
}

Platform::Sequence Settings::vSync_Save() {
    co_await Platform::WaitEndOfFrame();
    if (!vSync) co_return;
    PlayerPrefs::SetInt(PrefKeys::VSync, SettingsKeys::Encode(vSync->IsOn()));
    UpdateSettings("vSync");
}

// The car's sensors read the saved value as they drive.
Platform::Sequence Settings::ParkingSensors_Save() {
    co_await Platform::WaitEndOfFrame();
    if (!parkingSensors) co_return;
    PlayerPrefs::SetInt(PrefKeys::ParkingSensors, SettingsKeys::Encode(parkingSensors->IsOn()));
}

Platform::Sequence Settings::FullScreen_Save() {
    co_await Platform::WaitEndOfFrame();
    if (!fullScreen) co_return;
    const bool on = fullScreen->IsOn();
    if (on != SavedOn(PrefKeys::FullScreen)) {
        const int i = PlayerPrefs::GetInt(PrefKeys::Resolution, 0);
        if (i >= 0 && i < static_cast<int>(resolutionListWidth.size()) &&
            i < static_cast<int>(resolutionListHeight.size())) {
            const std::string why = GraphicsSettings::CannotShow(resolutionListWidth[static_cast<size_t>(i)],
                                                                 resolutionListHeight[static_cast<size_t>(i)], on);
            if (!why.empty()) {
                ShowNotice(why);
                fullScreen->SetIsOnWithoutNotify(!on);
                co_return;
            }
        }
    }
    PlayerPrefs::SetInt(PrefKeys::FullScreen, SettingsKeys::Encode(on));
    ShowNotice({});
    UpdateSettings("Resolution");
}

// Drop-downs: saved and applied at once.

void Settings::SetQualityLevel() {
    if (!qualityDrop) return;
    const int index = qualityDrop->Value();
    PlayerPrefs::SetInt(PrefKeys::Quality, index);
    GraphicsSettings::SetQualityLevel(index, false);
    // A level brings its own sampling, texture size and sync; the player's choices in the
    // drop-downs below stand over it, so what the window shows is what is drawn.
    UpdateSettings("AntiAliasing");
    UpdateSettings("TextureSampler");
    UpdateSettings("vSync");
}

void Settings::SetResolution() {
    if (!resolutionDrop) return;
    const int index = resolutionDrop->Value();
    if (index < 0 || index >= static_cast<int>(resolutionListWidth.size()) ||
        index >= static_cast<int>(resolutionListHeight.size())) {
        ShowNotice("Resolution " + std::to_string(index + 1) + " has no size in the list");
        resolutionDrop->SetValueWithoutNotify(PlayerPrefs::GetInt(PrefKeys::Resolution, 0));
        return;
    }
    const std::string why = GraphicsSettings::CannotShow(resolutionListWidth[static_cast<size_t>(index)],
                                                         resolutionListHeight[static_cast<size_t>(index)],
                                                         FullScreenWanted());
    if (!why.empty()) {
        ShowNotice(why);
        resolutionDrop->SetValueWithoutNotify(PlayerPrefs::GetInt(PrefKeys::Resolution, 0));
        return;
    }
    PlayerPrefs::SetInt(PrefKeys::Resolution, index);
    ShowNotice({});
    UpdateSettings("Resolution");
}

void Settings::SetAntiAliasing() {
    if (!antiAliasing) return;
    const int index = antiAliasing->Value();
    const std::string why = GraphicsSettings::CannotSample(SettingsKeys::SamplesOf(index));
    if (!why.empty()) {
        ShowNotice(why);
        antiAliasing->SetValueWithoutNotify(
            SettingsKeys::IndexOfSamples(GraphicsSettings::Values().antiAliasing));  // what is drawn now
        return;
    }
    PlayerPrefs::SetInt(PrefKeys::AntiAliasing, index);
    ShowNotice({});
    UpdateSettings("AntiAliasing");
}

void Settings::SetTextureSampler() {
    if (!textureSampler) return;
    PlayerPrefs::SetInt(PrefKeys::TextureSampler, textureSampler->Value());
    UpdateSettings("TextureSampler");
}

void Settings::UpdateSettings(const std::string& name) {
    SettingsLoader* loader = Loader();
    Platform::Camera* camera = loader ? loader->MainCamera() : nullptr;
    Platform::SceneObject* cameraObject = camera ? &camera->gameObject() : nullptr;

    if (name == "Shaft") {
        if (cameraObject) Enable(cameraObject->GetComponent<Platform::SunShafts>(), SavedOn(PrefKeys::Shaft));
    } else if (name == "ColorGrading") {
        if (cameraObject) Enable(cameraObject->GetComponent<Platform::ColorGrading>(), SavedOn(PrefKeys::ColorGrading));
    } else if (name == "Bloom") {
        if (cameraObject) Enable(cameraObject->GetComponent<Platform::Bloom>(), SavedOn(PrefKeys::Bloom));
    } else if (name == "ShowFPS") {
        // The display lives on the loader, which stays for the whole scene: on the main camera's
        // object it went whenever another camera (from above, the bumper) took the screen.
        Platform::SceneObject* host = loader ? &loader->gameObject() : cameraObject;
        if (!host) return;
        // One display while on; a display switched off this frame goes at its end, so it is not counted.
        std::vector<FPS*> live;
        for (FPS* f : host->GetComponents<FPS>())
            if (f->enabled()) live.push_back(f);
        if (SavedOn(PrefKeys::ShowFps)) {
            if (live.empty()) host->AddComponent<FPS>();
            for (size_t i = 1; i < live.size(); ++i) {
                live[i]->SetEnabled(false);
                Platform::Engine::Destroy(live[i]);
            }
        } else {
            for (FPS* f : live) {
                f->SetEnabled(false);
                Platform::Engine::Destroy(f);
            }
        }
    } else if (name == "Resolution") {
        const int i = PlayerPrefs::GetInt(PrefKeys::Resolution, 0);
        if (i < 0 || i >= static_cast<int>(resolutionListWidth.size()) ||
            i >= static_cast<int>(resolutionListHeight.size()))
            return;
        const int w = resolutionListWidth[static_cast<size_t>(i)], h = resolutionListHeight[static_cast<size_t>(i)];
        const bool full = FullScreenWanted();
        if (const std::string why = GraphicsSettings::CannotShow(w, h, full); !why.empty()) {
            ShowNotice(why);
            return;
        }
        GraphicsSettings::SetResolution(w, h, full);
        // A platform that is always full screen draws every camera at 16:9; a desktop keeps the
        // picture's own shape, so a window of any size is never stretched.
        const bool wide = GraphicsSettings::Display().fullscreenOnly;
        if (Platform::Scene* scene = Platform::Engine::ActiveScene())
            for (Platform::Camera* c : scene->FindObjectsOfType<Platform::Camera>())
                if (c->enabled()) {
                    if (wide) c->SetAspect(WideAspect);
                    else c->ResetAspect();
                }
        StartSequence(ReinitialiseSteeringWheels());
    } else if (name == "AntiAliasing") {
        if (!PlayerPrefs::HasKey(PrefKeys::AntiAliasing)) {  // the level's own sampling stands
            if (antiAliasing)
                antiAliasing->SetValueWithoutNotify(SettingsKeys::IndexOfSamples(GraphicsSettings::Values().antiAliasing));
            return;
        }
        const int samples = SettingsKeys::SamplesOf(PlayerPrefs::GetInt(PrefKeys::AntiAliasing, 0));
        if (samples >= 0 && GraphicsSettings::CannotSample(samples).empty()) GraphicsSettings::SetAntiAliasing(samples);
    } else if (name == "TextureSampler") {
        if (!PlayerPrefs::HasKey(PrefKeys::TextureSampler)) {
            if (textureSampler) textureSampler->SetValueWithoutNotify(GraphicsSettings::Values().textureLimit);
            return;
        }
        GraphicsSettings::SetTextureLimit(PlayerPrefs::GetInt(PrefKeys::TextureSampler, 0));
    } else if (name == "vSync") {
        const int v = PlayerPrefs::GetInt(PrefKeys::VSync, 0);
        if (v == SettingsKeys::Off) GraphicsSettings::SetVSyncCount(0);
        else if (v == SettingsKeys::On) GraphicsSettings::SetVSyncCount(1);
    }
}
