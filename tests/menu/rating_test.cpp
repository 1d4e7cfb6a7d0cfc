// The rating window: when it asks (once per install, after a first drive,
// again after "later"), the stars it records, and the store link.
#include "core/menu_ui_events.h"
#include "menu/link_button.h"
#include "menu/rate_button.h"
#include "menu/star.h"
#include "menu_harness.h"
#include "platform/app/application.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/ui_image.h"

using namespace Platform;
using namespace TorvikGame::Menu;

namespace {

class Rating : public MenuTest::MenuHarness {};

TEST_F(Rating, ItAsksOnceAfterTheFirstDriveAndAgainAfterLater) {
    struct Case {
        int returns;      // "IsFirstLaunch": returns to the garage from a drive
        int countBefore;  // "countlounch"; -1 absent
        bool shown;
        int countAfter;  // -1 absent
    } cases[] = {
        {0, -1, false, -1}, {1, -1, true, 1}, {3, 0, true, 1}, {3, 1, false, 1}, {3, 7, false, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("returns " + std::to_string(c.returns) + " countlounch " + std::to_string(c.countBefore));
        PlayerPrefs::OpenInMemory();
        PlayerPrefs::SetInt("IsFirstLaunch", c.returns);
        if (c.countBefore >= 0) PlayerPrefs::SetInt("countlounch", c.countBefore);
        Open("Garage");
        EXPECT_EQ(Active("GarageCanvas/RateUs"), c.shown);
        EXPECT_EQ(PlayerPrefs::GetInt("countlounch", -1), c.countAfter);
        EXPECT_TRUE(Active("GarageCanvas/Views")) << "the garage's main button is there either way";
    }
    // "Later" asks again at the next visit; closing does not.
    PlayerPrefs::OpenInMemory();
    PlayerPrefs::SetInt("IsFirstLaunch", 1);
    Open("Garage");
    Click("GarageCanvas/RateUs/Panel/Later");
    EXPECT_EQ(PlayerPrefs::GetInt("countlounch", -1), 0);
    Open("Garage");
    ASSERT_TRUE(Active("GarageCanvas/RateUs"));
    Click("GarageCanvas/RateUs/Panel/Rate");
    EXPECT_FALSE(Active("GarageCanvas/RateUs"));
    Open("Garage");
    EXPECT_FALSE(Active("GarageCanvas/RateUs"));
}

TEST_F(Rating, StarsLightUpToTheChoiceAndTheLastChoiceWins) {
    PlayerPrefs::SetInt("IsFirstLaunch", 1);
    Open("Garage");
    const std::string stars = "GarageCanvas/RateUs/Panel/Stars/Star";
    Click(stars + "4");
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(Get<UiImage>(stars + std::to_string(i)).sprite, i <= 4 ? "star_on" : "star_off") << i;
    EXPECT_EQ(Get<RateButton>("GarageCanvas/RateUs/Panel/Rate")._stars, 4);
    Click(stars + "2");
    EXPECT_EQ(Get<RateButton>("GarageCanvas/RateUs/Panel/Rate")._stars, 2);
    EXPECT_EQ(Get<UiImage>(stars + "3").sprite, "star_off");
    MenuUIEvents::SendStarChanged(4);
    MenuUIEvents::SendStarChanged(2);
    EXPECT_EQ(Get<RateButton>("GarageCanvas/RateUs/Panel/Rate")._stars, 2);
}

TEST_F(Rating, TheStoreLinkIsTheMarketPageOfThisGame) {
    PlayerPrefs::SetInt("IsFirstLaunch", 1);
    Open("Garage");
    Click("GarageCanvas/RateUs/Panel/Rate");
    EXPECT_EQ(Application::LastOpenedURL(), "market://details?id=" + Application::Identifier());
    EXPECT_EQ(LinkButton::RatePageLink(), std::string("market://details?id=") + Application::Identifier());
    // A desktop that opens links has no store app: the link is logged and the game goes on.
    Application::SetOpenLinks(true);
    EXPECT_FALSE(Application::OpenURL(LinkButton::RatePageLink()));
    Application::SetOpenLinks(false);
    EXPECT_EQ(CountLog("No store app on this desktop opens " + LinkButton::RatePageLink() + "; the link was not opened"), 1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Garage");
}

}  // namespace
