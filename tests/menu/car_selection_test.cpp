// The car browser: first launch, wrapping at both ends, the lock overlays and
// the play button following ownership (with the events in their order), the
// saved choice at the next visit, and rewards applied again on later visits.
#include "menu/car_selection.h"
#include "menu/lock.h"
#include "menu_harness.h"
#include "platform/prefs/player_prefs.h"

using namespace Platform;
using TorvikGame::Menu::CarSelection;

namespace {

class Browser : public MenuTest::MenuHarness {
protected:
    void Visit(int cars, const std::string& extra = "", bool audio = false) {
        WriteCars(cars, audio);
        std::vector<int> prices;
        for (int i = 0; i < cars; ++i) prices.push_back(100 * i);
        auto scene = Build(BrowserScene(prices, extra));
        ASSERT_TRUE(scene);
        Lock* lock = scene->Find("Lock")->GetComponent<Lock>();
        lock->_specialCarActivated.AddListener([this] { events += "A"; });
        lock->_specialCarDeactivated.AddListener([this] { events += "D"; });
        Run(std::move(scene));
    }
    static CarSelection& Sel() { return Get<CarSelection>("Stand"); }
    static int ActiveCars() {
        int n = 0;
        for (auto* car : Sel().CarObjects) n += car->activeSelf();
        return n;
    }
    static float LockAlpha() { return Get<CanvasGroup>("Lock").alpha; }
    std::string events;
};

TEST_F(Browser, AFirstLaunchShowsCarZeroAndOwnsIt) {
    Visit(6);
    EXPECT_EQ(PlayerPrefs::GetInt("CarIndex", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("BoughtCar0", 0), 1);
    ASSERT_EQ(Sel().CarObjects.size(), 6u);
    EXPECT_TRUE(Sel().CarObjects[0]->activeSelf());
    EXPECT_EQ(ActiveCars(), 1);
    EXPECT_EQ(Sel().MaxCarIndex(), 5);
    // The third child's local position of each car, in index order.
    ASSERT_EQ(Sel().DefaultCarBodyPositions.size(), 6u);
    EXPECT_FLOAT_EQ(Sel().DefaultCarBodyPositions[4].z, 4.0f);
    EXPECT_EQ(Sel().CarObjects[2]->name, "Test Car 2");
    EXPECT_EQ(LockAlpha(), 0.0f) << "nothing is announced at creation";
    EXPECT_TRUE(events.empty());
}

TEST_F(Browser, SelectionWrapsAtBothEnds) {
    struct Case {
        int cars, from;
        const char* op;
        int arg, expected;
        bool saves;
    } cases[] = {
        {6, 5, "right", 0, 0, true},  {6, 0, "left", 0, 5, true},      {6, 2, "right", 0, 3, true},
        {6, 0, "set", 5 + 5, 0, false}, {6, 1, "set", -3, 5, false},   {6, 0, "set", 5, 5, false},
        {1, 0, "left", 0, 0, true},   {1, 0, "right", 0, 0, true},     {2, 1, "right", 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " from " + std::to_string(c.from) + " of " + std::to_string(c.cars));
        PlayerPrefs::OpenInMemory();
        PlayerPrefs::SetInt("CarIndex", c.from);
        Visit(c.cars);
        PlayerPrefs::SetInt("CarIndex", 77);  // a marker: only a saving selection overwrites it
        if (std::string(c.op) == "right") Sel().SelectRight();
        else if (std::string(c.op) == "left") Sel().SelectLeft();
        else Sel().SetCarIndex(c.arg, false);
        EXPECT_EQ(Sel().GetCarIndex(), c.expected);
        EXPECT_EQ(PlayerPrefs::GetInt("CarIndex", -1), c.saves ? c.expected : 77);
        EXPECT_EQ(ActiveCars(), 1);
        EXPECT_TRUE(Sel().CarObjects[c.expected]->activeSelf());
    }
}

TEST_F(Browser, TheOverlaysAndThePlayButtonFollowOwnershipInOrder) {
    struct Case {
        bool owned;
        const char* events;
        float alpha;
        bool blocks, play;
    } cases[] = {
        {true, "ADA", 0.0f, false, true},
        {false, "ADD", 1.0f, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owned ? "owned" : "not owned");
        PlayerPrefs::OpenInMemory();
        if (c.owned) PlayerPrefs::SetInt("BoughtCar3", 1);
        else PlayerPrefs::SetInt("BoughtCar3", 2);  // only exactly 1 counts as owned
        Visit(6);
        Frames(2);
        events.clear();
        Sel().SetCarIndex(3, true);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(LockAlpha(), c.alpha);
        EXPECT_EQ(Get<CanvasGroup>("Lock").blocksRaycasts, c.blocks);
        EXPECT_EQ(Active("Play"), c.play);
        // Back to the owned first car: the overlay goes, the play button comes back.
        Sel().SelectLeft();
        Sel().SetCarIndex(0, true);
        EXPECT_EQ(LockAlpha(), 0.0f);
        EXPECT_TRUE(Active("Play"));
    }
}

TEST_F(Browser, ACarSavedWhileLockedIsShownLockedAtTheNextVisit) {
    PlayerPrefs::SetInt("CarIndex", 4);
    Visit(6);
    Frames(2);
    EXPECT_EQ(Sel().GetCarIndex(), 4);
    EXPECT_EQ(LockAlpha(), 1.0f) << "a locked car never stands unlocked behind a play button";
    EXPECT_FALSE(Active("Play"));
    // A saved index past the built cars (a shorter list) shows the first car.
    PlayerPrefs::OpenInMemory();
    PlayerPrefs::SetInt("CarIndex", 9);
    Visit(3);
    EXPECT_EQ(Sel().GetCarIndex(), 0);
}

TEST_F(Browser, UnlocksSelectOnTheFirstGrantAndKeepTheChoiceWhenAppliedAgain) {
    Visit(6);
    Sel().UnlockOfferCar();
    EXPECT_EQ(PlayerPrefs::GetInt("BoughtCar4", 0), 1);
    EXPECT_EQ(Sel().GetCarIndex(), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("CarIndex", -1), 4);
    Sel().SetCarIndex(1, true);
    Sel().UnlockOfferCar();  // the reward applied again before a later visit's first frame
    EXPECT_EQ(Sel().GetCarIndex(), 1);
    Sel().UnlockSpecialCar();
    EXPECT_EQ(PlayerPrefs::GetInt("BoughtCar5", 0), 1);
    EXPECT_EQ(Sel().GetCarIndex(), 5);
    Sel().SetCarIndex(2, true);
    Sel().UpdateIndex();
    EXPECT_EQ(Sel().GetCarIndex(), 2);

    // A single car: the offer car is "car -1", and car 0 stays selected.
    PlayerPrefs::OpenInMemory();
    Visit(1);
    Sel().UnlockOfferCar();
    EXPECT_EQ(PlayerPrefs::GetInt("BoughtCar-1", 0), 1);
    EXPECT_EQ(Sel().GetCarIndex(), 0);
}

TEST_F(Browser, GarageCarsStandSilent) {
    Visit(2, "", true);
    for (auto* car : Sel().CarObjects) {
        ASSERT_FALSE(car->Components().empty());
        EXPECT_FALSE(car->Components()[0]->enabled()) << car->name;
    }
}

}  // namespace
