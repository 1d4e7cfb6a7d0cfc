#pragma once
// Checks of the garage's components in built scene data, for --check-data:
// level tiles numbered within the career, and every picture named by an image,
// a level tile or a rating star found under assets/sprites.
#include <string>
#include <vector>

namespace Platform {
class Scene;
}

namespace TorvikGame::Menu {

// Appends one "file: object 'path': reason" line per fault.
void CheckMenuScene(const Platform::Scene& scene, const std::string& file, std::vector<std::string>& errors);
// Whether a sprite of this name can be drawn: a picture assets/sprites/NAME.png, or a built-in shape.
bool SpriteExists(const std::string& name);

}  // namespace TorvikGame::Menu
