#pragma once
// The free drive's coin counter: collected coins out of the city's coins.
#include "platform/engine/component.h"

namespace Platform {
class Text;
}

class CounterCityCoin : public Platform::Component {
public:
    static int coins;
    Platform::Text* ScoreCoinCityText = nullptr;
    int AllCoins = 50;

    void OnStart() override;
    void OnUpdate() override;

private:
    void Show();
};
