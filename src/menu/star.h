#pragma once
// One star of the rating window: shows its chosen or plain picture and sends
// the number of stars it stands for.
#include <string>

#include "platform/engine/component.h"

namespace Platform {
class UiImage;
}

namespace TorvikGame::Menu {

class Star : public Platform::Component {
public:
    std::string _defaultStar;
    std::string _activeStar;
    int _starNumber = 0;
    Platform::UiImage* _image = nullptr;

    void OnStart() override;

    void SetDefaultState();
    void SetActiveState();
    void SendNumber();
};

}  // namespace TorvikGame::Menu
