/*
 * On each update, polls the shared scene transition and shows its load progress as a fill amount
 * and a percentage text.
 */
#include "scenes/loading_bar.h"

#include <algorithm>
#include <cmath>

#include "platform/data/scene_manager.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "scenes/scene_transition.h"

namespace TorvikGame::Scenes {

float LoadingBar::Loaded() {
    const SceneTransition* t = SceneTransition::s_instance;
    // No transition, or one with no load under way, counts as nothing loaded.
    if (!t || !t->_loadingSceneOperation) return 0.0f;
    // The load reports 0.9 once the scene is built and only waits to be shown.
    return std::clamp(t->_loadingSceneOperation->progress() / 0.9f, 0.0f, 1.0f);
}

void LoadingBar::OnUpdate() {
    const SceneTransition* t = SceneTransition::s_instance;
    const bool loading = t && t->_loadingSceneOperation;
    const float share = Loaded();
    if (_fill) _fill->fillAmount = share;
    if (!_label) return;
    std::string text = loading ? _loadingText : _idleText;
    // Only the first {0} is replaced, by the percentage rounded down. The small addition stops
    // float error from losing a point: 28.9999 becomes 29, not 28.
    if (const auto at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(static_cast<int>(std::floor(share * 100.0f + 1e-3f))));
    _label->text = text;
}

}  // namespace TorvikGame::Scenes
