#pragma once
// The title screen's loading bar: follows the load that the scene's transition
// has under way, to 100 % when the next scene is built and waits for the
// curtain. Before a load starts it stands empty.
#include <string>

#include "platform/engine/component.h"

namespace Platform {
class UiImage;
class Text;
}  // namespace Platform

namespace TorvikGame::Scenes {

class LoadingBar : public Platform::Component {
public:
    Platform::UiImage* _fill = nullptr;  // its fill amount is the share loaded
    Platform::Text* _label = nullptr;
    std::string _idleText = "Loading...";
    std::string _loadingText = "Loading... {0}%";

    // 0..1 of the load under way; 0 before one starts.
    static float Loaded();

    void OnStart() override { OnUpdate(); }
    void OnUpdate() override;
};

}  // namespace TorvikGame::Scenes
