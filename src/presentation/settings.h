#pragma once
// The graphics and sound settings window: six toggles and four drop-downs,
// each saved in the preference store and applied at once (drop-downs) or at
// the end of the frame (toggles), and applied again before its first frame.
// A size or sample count the machine cannot show is refused: the reason shows
// in the notice label and nothing is saved.
#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace Platform {
class Dropdown;
class Text;
class Toggle;
}  // namespace Platform

class SettingsLoader;

class Settings : public Platform::Component {
public:
    Platform::WeakRef<Platform::Toggle> AmbientSound;
    Platform::WeakRef<Platform::Toggle> Shaft;
    Platform::WeakRef<Platform::Toggle> colorGrading;
    Platform::WeakRef<Platform::Toggle> bloom;
    Platform::WeakRef<Platform::Toggle> ShowFPS;
    Platform::WeakRef<Platform::Toggle> vSync;
    Platform::WeakRef<Platform::Dropdown> resolutionDrop;
    Platform::WeakRef<Platform::Dropdown> qualityDrop;
    Platform::WeakRef<Platform::Dropdown> antiAliasing;
    Platform::WeakRef<Platform::Dropdown> textureSampler;
    std::vector<int> resolutionListWidth;
    std::vector<int> resolutionListHeight;
    // A desktop's own: windowed or full screen (saved under "FullScreen", 3 on), and where refusals show.
    Platform::WeakRef<Platform::Toggle> fullScreen;
    Platform::WeakRef<Platform::Text> notice;
    // The car's parking sensors (saved under "ParkingSensors", 3 on, 0 off; on until the player chooses).
    Platform::WeakRef<Platform::Toggle> parkingSensors;

    void OnStart() override;
    // The saved quality level, then the player's anti-aliasing and texture picks over it: at the
    // start of every scene, from the window or from the scene's loader.
    static void ApplySavedGraphics();

    void Set_AmbientSound();
    void Set_Shaft();
    void Set_colorGrading();
    void Set_ShowFPS();
    void Set_bloom();
    void Set_vSync();
    void Set_FullScreen();
    void Set_ParkingSensors();
    void SetQualityLevel();
    void SetResolution();
    void SetAntiAliasing();
    void SetTextureSampler();

    // The last refusal, empty after a change that went through.
    const std::string& Notice() const { return _notice; }

private:
    Platform::Sequence AmbiantSound_Save();
    Platform::Sequence Shaft_Save();
    Platform::Sequence colorGrading_Save();
    Platform::Sequence ShowFPS_Save();
    Platform::Sequence Bloom_Save();
    Platform::Sequence vSync_Save();
    Platform::Sequence FullScreen_Save();
    Platform::Sequence ParkingSensors_Save();

    void UpdateSettings(const std::string& name);
    void ShowNotice(std::string text);
    bool FullScreenWanted() const;
    void FillResolutionsFromDisplay();
    void FillQualityNames();
    SettingsLoader* Loader() const;

    std::string _notice;
};
