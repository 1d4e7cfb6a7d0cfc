/*
 * Walks the objects of a built scene and collects faults as text instead of stopping at the first.
 * Level tiles are checked for their number and their four pictures, stars and images for their
 * pictures alone. Sprite names go through CheckSprite to SpriteExists, which looks on disk.
 */
#include "menu/menu_data_check.h"

#include <filesystem>

#include "core/career_levels.h"
#include "menu/levels_window/level_gui.h"
#include "menu/star.h"
#include "platform/data/resources.h"
#include "platform/engine/scene.h"
#include "platform/ui/ui_image.h"

namespace TorvikGame::Menu {
namespace {

std::string Where(const std::string& file, const Platform::SceneObject& object, const char* component) {
    return file + ": object '" + object.Path() + "': " + component + ": ";
}

void CheckSprite(const std::string& name, const std::string& where, const char* field, std::vector<std::string>& errors) {
    if (!SpriteExists(name))
        errors.push_back(where + field + " names the sprite '" + name + "', which has no picture assets/sprites/" +
                         name + ".png");
}

}  // namespace

bool SpriteExists(const std::string& name) {
    // These names need no picture file: an empty one passes as well as the two shapes, so an unset
    // sprite field is not reported.
    if (name.empty() || name == "rounded" || name == "circle") return true;
    // Refused before the name is joined to the path, so it cannot climb out of the sprites folder.
    // The test is for the two dots anywhere, so "a..b" is refused too.
    if (name.find("..") != std::string::npos) return false;
    // With an error code passed in, a failing file lookup gives false instead of throwing, and the
    // sprite is then reported as missing.
    std::error_code ec;
    return std::filesystem::is_regular_file(
        std::filesystem::path(Platform::Resources::Root()) / "sprites" / (name + ".png"), ec);
}

void CheckMenuScene(const Platform::Scene& scene, const std::string& file, std::vector<std::string>& errors) {
    const int levels = CareerLevels::Count();
    scene.ForEachObject([&](Platform::SceneObject& object) {
        for (const auto* tile : object.GetComponents<LevelsWindow::LevelGUI>()) {
            const std::string where = Where(file, object, "LevelGUI");
            // The last level is included: with 20 levels, a tile numbered 21 is reported.
            if (tile->level < LevelsWindow::LevelGUI::FirstLevel || tile->level > levels)
                errors.push_back(where + "level " + std::to_string(tile->level) + " is outside 1.." +
                                 std::to_string(levels));
            const auto& d = tile->_levelGUIData;
            CheckSprite(d.defaultForeground, where, "_levelGUIData.defaultForeground", errors);
            CheckSprite(d.lockedForeground, where, "_levelGUIData.lockedForeground", errors);
            CheckSprite(d.activeStar, where, "_levelGUIData.activeStar", errors);
            CheckSprite(d.disabledStar, where, "_levelGUIData.disabledStar", errors);
        }
        for (const auto* star : object.GetComponents<Star>()) {
            const std::string where = Where(file, object, "Star");
            CheckSprite(star->_defaultStar, where, "_defaultStar", errors);
            CheckSprite(star->_activeStar, where, "_activeStar", errors);
        }
        for (const auto* image : object.GetComponents<Platform::UiImage>())
            CheckSprite(image->sprite, Where(file, object, "Image"), "sprite", errors);
    });
}

}  // namespace TorvikGame::Menu
