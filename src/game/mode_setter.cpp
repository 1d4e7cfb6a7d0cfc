/*
 * Switches on one of two object lists, chosen by the saved mode's enum number.
 */
#include "game/mode_setter.h"

#include "platform/prefs/player_prefs.h"
#include "scenes/scene_enum.h"

namespace TorvikGame::Game {

void ModeSetter::OnCreate() {
    // The order matters: a list's position here is compared with that number, 0 for free drive and
    // 1 for levels.
    _allAssets = {&_freemodeAssets, &_levelsAssets};
    const int mode = static_cast<int>(
        Scenes::ParseSceneEnum(Platform::PlayerPrefs::GetString(_modePrefName, _defaultMode)));
    // A number that matches neither position leaves the free drive selected.
    std::size_t selected = 0;
    for (std::size_t i = 0; i < _allAssets.size(); ++i) {
        // The first position at which this same array stands.
        std::size_t position = i;
        for (std::size_t j = 0; j < i; ++j)
            if (_allAssets[j] == _allAssets[i]) position = j;
        if (static_cast<int>(position) == mode) {
            selected = position;
            continue;
        }
        for (auto* o : *_allAssets[i])
            if (o) o->SetActive(false);
    }
    // Activation comes last, so an object in both lists ends up active.
    for (auto* o : *_allAssets[selected])
        if (o) o->SetActive(true);
}

}  // namespace TorvikGame::Game
