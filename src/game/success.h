#pragma once
// The finish window's buttons: the next level, the same level again, or the
// garage; each loads at once, showing "Loading...".
#include <string>

#include "platform/engine/component.h"

namespace Platform {
class Text;
}
class ParkingManager;

class Success : public Platform::Component {
public:
    Platform::Text* LoadingTXT = nullptr;
    Platform::WeakRef<ParkingManager> manager;
    std::string garageName = "Garage";

    void OnStart() override;
    void Continue();
    void Retry();
    void Exit();
    void ActiveHelper();

private:
    Platform::Sequence FindManager();
    void ShowLoading();
};
