#pragma once
// The race-type window: the career progress ("3/10"), the career button that
// opens the level list, and the free drive.
#include "core/pref_keys.h"
#include "core/pop_up.h"

namespace Platform {
class Text;
}

namespace TorvikGame::Menu {

class TypeOfRaceWindow : public PopUp {
public:
    Platform::Text* _levelsProgress = nullptr;

    static constexpr const char* LevelsInProgressKey = PrefKeys::LevelsInProgress;
    static constexpr const char* CompletedKey = PrefKeys::Completed;
    static constexpr const char* ParkingTemplate = "{0}/{1}";

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ShowLevelsWindow();
    int GetLevelsProgress();
    void SetCareerProgress();

private:
    bool _created = false;
};

}  // namespace TorvikGame::Menu
