// Purchases: the three steps with and without listeners, the wallet and the
// confirmation window of the garage, a refusal that says what is missing, and
// the money and the car saved together or not at all when the process dies.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/currency_events.h"
#include "core/menu_ui_events.h"
#include "menu/buy_car_button.h"
#include "menu/car_selection.h"
#include "menu/purchase_confirmation.h"
#include "menu/wallet.h"
#include "menu_harness.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

using namespace Platform;
using namespace TorvikGame::Menu;

namespace {

// Listeners of the reply channels that keep the question for the test to answer.
std::vector<MenuUIEvents::Reply> g_confirmations;
// Filled in step with g_confirmations, but EachStepNeedsItsListener clears the replies alone, so
// after that an index into one list no longer matches the other.
std::vector<int> g_confirmPrices;
std::vector<CurrencyEvents::Reply> g_payments;
std::vector<int> g_payPrices;
int g_endChoosing = 0;
// The reply is copied into the list, so a test can answer it after the click has returned, or
// change the selection first.
void HoldConfirmation(int price, const MenuUIEvents::Reply& reply) {
    g_confirmPrices.push_back(price);
    g_confirmations.push_back(reply);
}
void HoldPayment(int price, const CurrencyEvents::Reply& reply) {
    g_payPrices.push_back(price);
    g_payments.push_back(reply);
}
void CountEndChoosing() { ++g_endChoosing; }

class Purchases : public MenuTest::MenuHarness {
protected:
    // The lists and the counter are globals that outlive each fixture, so they are emptied here or
    // one test would see the questions of the one before.
    void SetUp() override {
        MenuHarness::SetUp();
        g_confirmations.clear();
        g_confirmPrices.clear();
        g_payments.clear();
        g_payPrices.clear();
        g_endChoosing = 0;
        MenuUIEvents::OnEndChoosingCar.Subscribe(&CountEndChoosing);
    }
    // The two Hold functions are subscribed by a test partway through, if at all. Removing them
    // here covers a test that an ASSERT ended early, and it relies on Unsubscribe accepting a
    // function that was not subscribed.
    void TearDown() override {
        MenuUIEvents::OnEndChoosingCar.Unsubscribe(&CountEndChoosing);
        MenuUIEvents::OnPurchaseConfirmation.Unsubscribe(&HoldConfirmation);
        CurrencyEvents::BuyOperation.Unsubscribe(&HoldPayment);
        MenuHarness::TearDown();
    }

    // The browser with two enabled car buttons and no window or wallet.
    void BareGarage() {
        // The prices given to BrowserScene below go by car index: car 1 costs 120 and car 2 costs
        // 300.
        WriteCars(3);
        const std::string button = R"({"type":"Platform.UI.RectTransform","fields":{"anchorMin":[0,0],"anchorMax":[0.5,1],
              "sizeDelta":[0,0]}},{"type":"Platform.UI.Image"},
            {"type":"Platform.UI.Button"},{"type":"TorvikGame.Menu.BuyCarButton","fields":{"_carSelection":"Stand"}})";
        std::string right = button;
        // The first "[0,0]" in the text is anchorMin, because sizeDelta comes later. The right
        // button then spans 0.5 to 1 of the width and does not lie under the left one, so a click
        // reaches one button.
        right.replace(right.find("[0,0]"), 5, "[0.5,0]");
        right.replace(right.find("[0.5,1]"), 7, "[1,1]");
        auto scene = Build(BrowserScene({0, 120, 300}, R"({"name":"Canvas","components":[{"type":"Platform.UI.Canvas"}],
            "children":[{"name":"Buy","components":[)" + button + R"(]},{"name":"Buy2","components":[)" + right + "]}]}"));
        ASSERT_TRUE(scene);
        // Listeners go on the left button alone and must be added before the scene is moved into
        // Run. Purchases through Buy2 leave no trace in `events`.
        scene->Find("Canvas/Buy")->GetComponent<BuyCarButton>()->_purchaseSuccessful.AddListener([this] { events += "S"; });
        scene->Find("Canvas/Buy")->GetComponent<BuyCarButton>()->_purchaseFailed.AddListener([this] { events += "F"; });
        Run(std::move(scene));
        Get<CarSelection>("Stand").SetCarIndex(1, true);
        // Drops whatever was counted while the scene started and the car was selected, so tests
        // count from zero.
        g_endChoosing = 0;
    }
    // One letter per outcome of Canvas/Buy, in order: "SF" is a success followed by a failure.
    std::string events;
};

TEST_F(Purchases, EachStepNeedsItsListener) {
    BareGarage();
    // No confirmation window: nothing happens and nothing is saved.
    Click("Canvas/Buy");
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("BoughtCar1"));

    // A confirmation answered yes, but no wallet: nothing either.
    MenuUIEvents::OnPurchaseConfirmation.Subscribe(&HoldConfirmation);
    Click("Canvas/Buy");
    ASSERT_EQ(g_confirmations.size(), 1u);
    EXPECT_EQ(g_confirmPrices[0], 120);
    g_confirmations[0](true);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("BoughtCar1"));

    // A payment answered yes without OnDollarsSuccesfull: success, but no ownership.
    CurrencyEvents::BuyOperation.Subscribe(&HoldPayment);
    // g_confirmPrices is not cleared, but from here the test reads the payment prices instead.
    g_confirmations.clear();
    Click("Canvas/Buy");
    // The price asked for is read when the question is answered, not at the click.
    Get<CarSelection>("Stand").SetCarIndex(2, true);
    g_confirmations[0](true);
    ASSERT_EQ(g_payPrices.size(), 1u);
    // 300 is car 2, selected after the click; reading the price at the click would have given 120.
    EXPECT_EQ(g_payPrices[0], 300);
    g_payments[0](true);
    EXPECT_EQ(events, "S");
    EXPECT_FALSE(PlayerPrefs::HasKey("BoughtCar2"));

    // A refused payment and a "no" change nothing saved.
    g_payments[0](false);
    // The same held reply is called a second time, now with false, and takes the failure path, so
    // "S" grows to "SF".
    EXPECT_EQ(events, "SF");
    g_confirmations.clear();
    Click("Canvas/Buy");
    g_confirmations[0](false);
    // Still the one payment from before: a "no" ends the purchase without asking the wallet.
    EXPECT_EQ(g_payPrices.size(), 1u);
    EXPECT_FALSE(PlayerPrefs::HasKey("BoughtCar2"));
}

TEST_F(Purchases, OnePaymentRecordsForEveryEnabledButtonAndRewardsBuyAgain) {
    BareGarage();
    // The event is sent with no click or payment before it, which tests the recording step by
    // itself.
    CurrencyEvents::SendDollarsSuccesfull();
    EXPECT_EQ(PlayerPrefs::GetInt("BoughtCar1", 0), 1);
    EXPECT_EQ(g_endChoosing, 2) << "both buttons record the selected car";
    EXPECT_EQ(Get<CarSelection>("Stand").GetCarIndex(), 1);

    Find("Canvas/Buy2")->SetActive(false);
    CurrencyEvents::SendDollarsSuccesfull();
    EXPECT_EQ(g_endChoosing, 3) << "a disabled button does not listen";

    // A rewarded purchase of a car already owned writes it again and announces it again.
    Get<BuyCarButton>("Canvas/Buy").RewardedBuy();
    // A single "S": the two payment events above recorded the car without running the success
    // listeners, and RewardedBuy does run them.
    EXPECT_EQ(events, "S");
    EXPECT_EQ(PlayerPrefs::GetInt("BoughtCar1", 0), 1);
    EXPECT_EQ(g_endChoosing, 4);
}

// Uses the full "Garage" scene, with its own confirmation window and wallet, where Purchases
// builds a bare one and answers by hand.
class GaragePurchases : public MenuTest::MenuHarness {
protected:
    void OpenGarageOnCar(int coins, int car) {
        PlayerPrefs::SetInt("Coins", coins);
        PlayerPrefs::SetInt("CarIndex", car);
        Open("Garage");
        Frames(3);
    }
    static std::string TextAt(const std::string& path) { return Get<Text>(path).text; }
};

TEST_F(GaragePurchases, TheWalletPaysOrSaysWhatIsMissing) {
    // The balance is "Coins" (earned) less "DollarsSpent"; each case sets it to the car's price plus `spare`.
    struct Case {
        // For a price P, the case {-100, 4000, 5} earns 4000 + P - 100, so the balance is P - 100
        // and the purchase falls 100 short.
        int spare, spent, car;
        bool confirm;
    } cases[] = {
        {50, 0, 1, true}, {0, 250, 1, true}, {-10, 0, 1, true}, {-100, 4000, 5, true}, {10, 0, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("spare " + std::to_string(c.spare) + " spent " + std::to_string(c.spent) + " car " +
                     std::to_string(c.car));
        // A fresh store for each case; otherwise car 1, bought in the first case, would already be
        // owned in the next.
        PlayerPrefs::OpenInMemory();
        PlayerPrefs::SetInt("DollarsSpent", c.spent);
        PlayerPrefs::SetInt("CarIndex", c.car);
        Open("Garage");
        // The price comes from the opened scene, so "Coins" can be set only after Open; the frames
        // below let the wallet show the new balance.
        const int price = Get<CarSelection>("CarStand")._carsData[c.car].Price;
        const int coins = c.spent + price + c.spare;
        PlayerPrefs::SetInt("Coins", coins);
        Frames(3);
        // A spare of exactly 0 still pays: the balance may be spent down to nothing.
        const bool pays = c.confirm && c.spare >= 0;
        EXPECT_FALSE(Active("GarageCanvas/PlayButton"));
        ASSERT_TRUE(Click("GarageCanvas/LockOverlay/BuyButton"));
        ASSERT_TRUE(Active("GarageCanvas/ConfirmPurchase"));
        Click(c.confirm ? "GarageCanvas/ConfirmPurchase/Panel/Confirm" : "GarageCanvas/ConfirmPurchase/Panel/Cancel");
        Frames(1);
        EXPECT_FALSE(Active("GarageCanvas/ConfirmPurchase"));
        EXPECT_EQ(PlayerPrefs::GetInt("BoughtCar" + std::to_string(c.car), 0) == 1, pays);
        EXPECT_EQ(PlayerPrefs::GetInt("DollarsSpent", 0), c.spent + (pays ? price : 0));
        EXPECT_EQ(PlayerPrefs::GetInt("Coins", 0), coins) << "the career's total earned is left alone";
        // Paying leaves P + spare - P = spare; otherwise the whole P + spare is still there.
        EXPECT_EQ(TextAt("GarageCanvas/Balance/Amount"), Wallet::Format(pays ? c.spare : price + c.spare));
        EXPECT_EQ(Active("GarageCanvas/PlayButton"), pays);
        EXPECT_EQ(Get<CanvasGroup>("GarageCanvas/LockOverlay").alpha, pays ? 0.0f : 1.0f);
        EXPECT_EQ(TextAt("GarageCanvas/CarPlate/Price"), pays ? "Owned" : Wallet::Format(price));
        // A cancelled purchase does not count as refused, so no "not enough" notice may appear for
        // it.
        const bool refused = c.confirm && !pays;
        EXPECT_EQ(Active("GarageCanvas/NotEnough"), refused);
        if (refused) {
            EXPECT_EQ(TextAt("GarageCanvas/NotEnough/Panel/Title"), "Not enough dollars");
            EXPECT_EQ(TextAt("GarageCanvas/NotEnough/Panel/Text"), "You need " + Wallet::Format(-c.spare) + " more.");
            Click("GarageCanvas/NotEnough/Panel/Ok");
            EXPECT_FALSE(Active("GarageCanvas/NotEnough"));
        }
    }
}

TEST_F(GaragePurchases, TheConfirmationNamesTheCarItsPriceAndTheBalance) {
    OpenGarageOnCar(3100, 3);
    const auto& sel = Get<CarSelection>("CarStand");
    const std::string name = sel.SelectedCar()->name;
    const int price = sel._carsData[3].Price;
    EXPECT_EQ(TextAt("GarageCanvas/CarPlate/Name"), name);
    EXPECT_EQ(TextAt("GarageCanvas/CarPlate/Price"), Wallet::Format(price));
    Click("GarageCanvas/LockOverlay/BuyButton");
    EXPECT_EQ(TextAt("GarageCanvas/ConfirmPurchase/Panel/Title"), "Buy " + name + "?");
    EXPECT_EQ(TextAt("GarageCanvas/ConfirmPurchase/Panel/PriceRow/Price"), Wallet::Format(price));
    EXPECT_EQ(TextAt("GarageCanvas/ConfirmPurchase/Panel/Balance"), "You have 3 100 $");
    // The window stands between the player and the garage: the arrows cannot be reached.
    EXPECT_FALSE(CanClick("GarageCanvas/LeftArrow"));
    EXPECT_EQ(sel.GetCarIndex(), 3);
    // Hidden by anything else, the open question is answered no.
    Find("GarageCanvas/ConfirmPurchase")->SetActive(false);
    EXPECT_FALSE(PlayerPrefs::HasKey("BoughtCar3"));
}

TEST_F(GaragePurchases, TheBalanceFollowsDollarsEarnedWhileTheGarageIsOpen) {
    OpenGarageOnCar(40, 0);
    EXPECT_EQ(TextAt("GarageCanvas/Balance/Amount"), "40 $");
    // Written straight to the prefs with no currency event, so the wallet has to notice the change
    // by itself within one frame.
    PlayerPrefs::SetInt("Coins", 1043);
    Frames(1);
    EXPECT_EQ(TextAt("GarageCanvas/Balance/Amount"), "1 043 $");
    struct Case {
        int dollars;
        const char* text;
    } formats[] = {{0, "0 $"}, {999, "999 $"}, {1000, "1 000 $"}, {1234567, "1 234 567 $"}, {-5, "-5 $"}};
    // Digits are grouped in threes from the right, and a minus sign stays in front.
    for (const auto& f : formats) EXPECT_EQ(Wallet::Format(f.dollars), f.text);
}

// The price of purchase n in the crash test; the parent knows it too.
int CrashPrice(int n) { return 1 + n % 7; }
// The number of the purchase under way. The listener below takes no arguments, so it reads the car
// from here.
int g_buying = 0;
void RecordCrashPurchase() { PlayerPrefs::SetInt("BoughtCar" + std::to_string(g_buying), 1); }

TEST(PurchaseCrash, TheMoneyAndTheCarAreSavedTogetherOrNotAtAll) {
    const std::string dir = std::string(TORVIK_BINARY_DIR) + "/purchase-crash-" + std::to_string(getpid());
    std::filesystem::create_directories(dir);
    // Prices run 1 to 7 and average 4, so this covers about 250 000 purchases, meant to outlast
    // the child's few milliseconds.
    constexpr int Earned = 1000000;
    for (int round = 0; round < 8; ++round) {
        const std::string path = dir + "/prefs-" + std::to_string(round) + ".db";
        // Opened, filled and closed before the fork, so the child opens the file for itself and
        // inherits no open store.
        ASSERT_TRUE(PlayerPrefs::Open(path));
        PlayerPrefs::SetInt("Coins", Earned);
        PlayerPrefs::Close();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PlayerPrefs::Open(path);
            CurrencyEvents::OnDollarsSuccesfull.Subscribe(&RecordCrashPurchase);
            Wallet wallet;
            // The loop has no exit, so the child never runs the parent's code below. g_buying
            // moves on after Pay returns, so the listener must be called within Pay to record the
            // right car.
            for (g_buying = 0;; ++g_buying) wallet.Pay(CrashPrice(g_buying), [](bool) {});
        }
        // The wait grows from 3 ms to 52 ms in steps of 7, so the kills land at different points
        // in the child's work.
        usleep(static_cast<useconds_t>(3000 + round * 7000));
        // SIGKILL cannot be caught: no destructor, flush or close runs in the child, and only what
        // already reached the file counts.
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is gone, so the file is not reopened while it is still writing.
        waitpid(child, &status, 0);
        ASSERT_TRUE(PlayerPrefs::Open(path));
        int paid = 0, bought = 0;
        // Cars are recorded in order from 0, so the first absent key ends the list. Three cars
        // found means 1 + 2 + 3 = 6 dollars paid.
        for (int n = 0; PlayerPrefs::HasKey("BoughtCar" + std::to_string(n)); ++n) {
            paid += CrashPrice(n);
            ++bought;
        }
        // A kill that split a purchase would leave these apart by one price. A child killed before
        // its first purchase passes with 0 on both sides.
        EXPECT_EQ(PlayerPrefs::GetInt("DollarsSpent", 0), paid) << "round " << round << ", " << bought << " purchases";
        EXPECT_EQ(PlayerPrefs::GetInt("Coins", 0), Earned);
        PlayerPrefs::Close();
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
