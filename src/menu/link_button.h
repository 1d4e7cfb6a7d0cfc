#pragma once
// Opens a link, or the game's page in the platform's store.
#include <string>

#include "platform/engine/component.h"

namespace TorvikGame::Menu {

class LinkButton : public Platform::Component {
public:
    std::string _link;

    static constexpr const char* StorePrefix = "market://details?id=";

    void Open();
    void OpenRatePage();
    static std::string RatePageLink();
};

}  // namespace TorvikGame::Menu
