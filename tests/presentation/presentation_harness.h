#pragma once
// The garage as the game runs it, with the settings and statistics windows and
// the graphics values reset, so each test starts from a first launch.
#include <string>

#include "platform/render/components/graphics_settings.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "support/game_harness.h"

namespace PresentationTest {

inline const std::string Panel = "SettingsWindow/Window/Panel/";

class Harness : public TestSupport::GameHarness {
protected:
    void SetUp() override {
        Platform::GraphicsSettings::Reset();
        GameHarness::SetUp();
    }
    void TearDown() override {
        GameHarness::TearDown();
        Platform::GraphicsSettings::Reset();
    }

    Platform::Toggle* ToggleAt(const std::string& row) {
        auto* o = Find(Panel + row + "/Box");
        return o ? o->GetComponent<Platform::Toggle>() : nullptr;
    }
    Platform::Dropdown* DropAt(const std::string& row) {
        auto* o = Find(Panel + row + "/Drop");
        return o ? o->GetComponent<Platform::Dropdown>() : nullptr;
    }
    std::string NoticeText() { return Find(Panel + "Notice")->GetComponent<Platform::Text>()->text; }
};

}  // namespace PresentationTest
