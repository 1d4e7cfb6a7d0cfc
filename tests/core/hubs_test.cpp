// Every hub's send reaches its channel's subscribers, and the designer-callable
// sends are reachable through the component registry.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "ads/ads_events.h"
#include "ads/register_ads_events.h"
#include "core/currency_events.h"
#include "core/game_ui_events.h"
#include "core/gameplay_events.h"
#include "core/menu_ui_events.h"
#include "core/register_core.h"
#include "core/scene_events.h"
#include "platform/data/registry.h"

namespace TorvikGame {
namespace {

using Ads::AdsEvents;
using Game::GameplayEvents;
using Game::GameUIEvents;
using Menu::CurrencyEvents;
using Menu::MenuUIEvents;

// Stands in for a subscriber on both kinds of channel: the count shows that a send arrived, and
// last shows which value it carried.
struct Listener {
    int calls = 0;
    int last = 0;
    void OnEvent() { ++calls; }
    void OnValue(int v) {
        ++calls;
        last = v;
    }
};

// hub: the registered component name, or null for a hub that is not a component.
struct Plain {
    const char* hub;
    // The operation's registered name, used for the registry lookup and as the trace label when a
    // row fails.
    const char* send;
    // A reference, since the test must subscribe to the hub's own channel; a copy would not see
    // what the hub sends.
    Channel<>& channel;
    // A plain function pointer, which a static member function fits and a non-static one does not.
    void (*sendFn)();
};

// The hub strings must match the registered names exactly: SceneEvents stands without a namespace,
// while the others carry theirs. Rows with a null hub are tested by the direct call alone.
const Plain kPlain[] = {
    {"SceneEvents", "SendLoadLevels", SceneEvents::OnLoadLevels, &SceneEvents::SendLoadLevels},
    {"SceneEvents", "SendLoadGarage", SceneEvents::OnLoadGarage, &SceneEvents::SendLoadGarage},
    {"SceneEvents", "SendLoadCity", SceneEvents::OnLoadCity, &SceneEvents::SendLoadCity},
    {"SceneEvents", "SendAllowSceneActivation", SceneEvents::OnAllowSceneActivation, &SceneEvents::SendAllowSceneActivation},
    {"TorvikGame.Menu.MenuUIEvents", "SendTypeOfRaceButtonClicked", MenuUIEvents::OnTypeOfRaceButtonClicked, &MenuUIEvents::SendTypeOfRaceButtonClicked},
    {"TorvikGame.Menu.MenuUIEvents", "SendCancelTypeOfRaceButtonClicked", MenuUIEvents::OnCancelTypeOfRaceButtonClicked, &MenuUIEvents::SendCancelTypeOfRaceButtonClicked},
    {"TorvikGame.Menu.MenuUIEvents", "SendOnChoosingSpecialCar", MenuUIEvents::OnChoosingSpecialCar, &MenuUIEvents::SendOnChoosingSpecialCar},
    {"TorvikGame.Menu.MenuUIEvents", "SendOnEndChoosingSpecialCar", MenuUIEvents::OnEndChoosingSpecialCar, &MenuUIEvents::SendOnEndChoosingSpecialCar},
    {"TorvikGame.Menu.MenuUIEvents", "SendOnChoosingCar", MenuUIEvents::OnChoosingCar, &MenuUIEvents::SendOnChoosingCar},
    {"TorvikGame.Menu.MenuUIEvents", "SendOnEndChoosingCar", MenuUIEvents::OnEndChoosingCar, &MenuUIEvents::SendOnEndChoosingCar},
    {"TorvikGame.Menu.MenuUIEvents", "SendConfirmButtonClicked", MenuUIEvents::OnConfirmButtonClicked, &MenuUIEvents::SendConfirmButtonClicked},
    {"TorvikGame.Menu.MenuUIEvents", "SendCancelPurchaseButtonClicked", MenuUIEvents::OnCancelPurchaseButtonClicked, &MenuUIEvents::SendCancelPurchaseButtonClicked},
    {"TorvikGame.Menu.MenuUIEvents", "SendLevelsWindowButtonClicked", MenuUIEvents::OnLevelsWindowButtonClicked, &MenuUIEvents::SendLevelsWindowButtonClicked},
    {"TorvikGame.Menu.MenuUIEvents", "SendCancelLevelsWindowButtonClicked", MenuUIEvents::OnCancelLevelsWindowButtonClicked, &MenuUIEvents::SendCancelLevelsWindowButtonClicked},
    {"TorvikGame.Menu.MenuUIEvents", "SendCanvasSelectionButtonClicked", MenuUIEvents::OnCanvasSelectionButtonClicked, &MenuUIEvents::SendCanvasSelectionButtonClicked},
    {"TorvikGame.Menu.MenuUIEvents", "SendCancelCanvasSelectionButtonClicked", MenuUIEvents::OnCancelCanvasSelectionButtonClicked, &MenuUIEvents::SendCancelCanvasSelectionButtonClicked},
    {"TorvikGame.Menu.MenuUIEvents", "SendShowCanvasSelection", MenuUIEvents::OnShowCanvasSelection, &MenuUIEvents::SendShowCanvasSelection},
    {"TorvikGame.Menu.MenuUIEvents", "SendHideCanvasSelection", MenuUIEvents::OnHideCanvasSelection, &MenuUIEvents::SendHideCanvasSelection},
    {"TorvikGame.Menu.MenuUIEvents", "SendShowMrec", MenuUIEvents::OnShowMrec, &MenuUIEvents::SendShowMrec},
    {"TorvikGame.Menu.MenuUIEvents", "SendHideMrec", MenuUIEvents::OnHideMrec, &MenuUIEvents::SendHideMrec},
    {"TorvikGame.Menu.MenuUIEvents", "SendHideMainCamera", MenuUIEvents::OnHideMainCamera, &MenuUIEvents::SendHideMainCamera},
    {"TorvikGame.Game.GameUIEvents", "SendLeaveButtonClicked", GameUIEvents::OnLeaveButtonClicked, &GameUIEvents::SendLeaveButtonClicked},
    {"TorvikGame.Game.GameUIEvents", "SendCancelLeaveButtonClicked", GameUIEvents::OnCancelLeaveButtonClicked, &GameUIEvents::SendCancelLeaveButtonClicked},
    {"TorvikGame.Game.GameUIEvents", "SendRestartButtonClicked", GameUIEvents::OnRestartButtonClicked, &GameUIEvents::SendRestartButtonClicked},
    {"TorvikGame.Game.GameUIEvents", "SendCancelRestartButtonClicked", GameUIEvents::OnCancelRestartButtonClicked, &GameUIEvents::SendCancelRestartButtonClicked},
    {"TorvikGame.Game.GameUIEvents", "SendShowAdBrake", GameUIEvents::OnShowAdBrake, &GameUIEvents::SendShowAdBrake},
    {"TorvikGame.Game.GameUIEvents", "SendHideAdBrake", GameUIEvents::OnHideAdBrake, &GameUIEvents::SendHideAdBrake},
    {"TorvikGame.Game.GameplayEvents", "SendDeathZoneEnter", GameplayEvents::OnDeathZoneEnter, &GameplayEvents::SendDeathZoneEnter},
    {"TorvikGame.Ads.AdsEvents", "SendShowInterstitial", AdsEvents::OnShowInterstitial, &AdsEvents::SendShowInterstitial},
    {nullptr, "SendUnableToUpgrade", CurrencyEvents::UnableToUpgrade, &CurrencyEvents::SendUnableToUpgrade},
    {nullptr, "SendDollarsDeficient", CurrencyEvents::OnDollarsDeficient, &CurrencyEvents::SendDollarsDeficient},
    {nullptr, "SendDollarsSuccesfull", CurrencyEvents::OnDollarsSuccesfull, &CurrencyEvents::SendDollarsSuccesfull},
};

// The same row shape for sends that carry an int.
struct WithInt {
    const char* hub;
    const char* send;
    Channel<int>& channel;
    void (*sendFn)(int);
};

const WithInt kWithInt[] = {
    {"TorvikGame.Menu.MenuUIEvents", "SendStarChanged", MenuUIEvents::OnStarChanged, &MenuUIEvents::SendStarChanged},
    {nullptr, "SendDollarsChanged", CurrencyEvents::OnDollarsChanged, &CurrencyEvents::SendDollarsChanged},
    {nullptr, "SendDollarsAdded", CurrencyEvents::OnDollarsAdded, &CurrencyEvents::SendDollarsAdded},
    {nullptr, "SendDollarsRemoved", CurrencyEvents::OnDollarsRemoved, &CurrencyEvents::SendDollarsRemoved},
};

// Calls a send through the registry, as a designer-wired event would.
void InvokeRegistered(const char* hub, const char* send, const Platform::OpArg& arg) {
    // A failed ASSERT leaves this helper only, not the test that called it. The caller goes on,
    // and its own check of the count or value then fails as well.
    const Platform::TypeInfo* type = Platform::Registry::Find(hub);
    ASSERT_NE(type, nullptr) << hub;
    const Platform::OperationInfo* op = type->FindOperation(send);
    ASSERT_NE(op, nullptr) << hub << "." << send;
    EXPECT_TRUE(op->isStatic);
    // The null stands where an instance would go; a static operation has none.
    op->invoke(nullptr, arg);
}

class Hubs : public testing::Test {
protected:
    // Runs once, before the first test of this fixture, so the registry is filled before any
    // lookup by name.
    static void SetUpTestSuite() {
        RegisterCoreComponents();
        Ads::RegisterAdsEvents();
    }
};

TEST_F(Hubs, EverySendReachesItsSubscriber) {
    for (const Plain& row : kPlain) {
        // Adds the send's name to failures in this pass; without it a failure inside the loop
        // would not tell which row it came from.
        SCOPED_TRACE(row.send);
        // A new listener for each row, so the counts start from zero.
        Listener listener;
        row.channel.Subscribe(&listener, &Listener::OnEvent);
        row.sendFn();
        EXPECT_EQ(listener.calls, 1);
        // The registered operation must end in the same channel as the direct call, which shows as
        // a second call on the same listener.
        if (row.hub) InvokeRegistered(row.hub, row.send, {});
        // For SendLoadCity the count goes to 1 by the direct call and to 2 through the registry.
        // For SendDollarsDeficient, whose hub is null, it stays at 1.
        EXPECT_EQ(listener.calls, row.hub ? 2 : 1);
        // The hub's channel outlives this pass and would keep the address of a local listener, so
        // the listener has to leave before it goes out of scope.
        row.channel.Unsubscribe(&listener, &Listener::OnEvent);
        // Also fails if anyone else is still subscribed, such as an earlier test that did not
        // clean up.
        EXPECT_TRUE(row.channel.Empty());
        // Sent once more to an empty channel: the count must not move.
        row.sendFn();
        EXPECT_EQ(listener.calls, row.hub ? 2 : 1);
    }
    for (const WithInt& row : kWithInt) {
        SCOPED_TRACE(row.send);
        Listener listener;
        row.channel.Subscribe(&listener, &Listener::OnValue);
        row.sendFn(3);
        EXPECT_EQ(listener.last, 3);
        if (row.hub) {
            // 5 differs from the 3 sent directly, so a registry call that did nothing would leave
            // 3 behind and be caught.
            InvokeRegistered(row.hub, row.send, 5);
            EXPECT_EQ(listener.last, 5);
        }
        row.channel.Unsubscribe(&listener, &Listener::OnValue);
        EXPECT_TRUE(row.channel.Empty());
    }
}

TEST_F(Hubs, SwitchingCarCarriesTheRecord) {
    // Empty until the handler runs, which tells "never called" apart from "called with a default
    // record".
    std::optional<Menu::CarData> seen;
    struct Garage {
        // A local struct cannot use the function's local variables, so it is handed a pointer to
        // the result.
        std::optional<Menu::CarData>* seen;
        void OnCar(Menu::CarData data) { *seen = data; }
    } garage{&seen};
    MenuUIEvents::OnSwitchingCar.Subscribe(&garage, &Garage::OnCar);
    MenuUIEvents::SendOnSwitchingCar(Menu::CarData{nullptr, 250});
    // Done before the ASSERT below, which returns on failure and would otherwise leave the channel
    // holding a dead garage.
    MenuUIEvents::OnSwitchingCar.Unsubscribe(&garage, &Garage::OnCar);
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->Price, 250);
}

// Payload-carrying sends are not offered to scene data: it can pass no record or reply.
TEST_F(Hubs, OnlyPlainAndIntSendsAreRegistered) {
    const Platform::TypeInfo* menu = Platform::Registry::Find("TorvikGame.Menu.MenuUIEvents");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->FindOperation("SendOnSwitchingCar"), nullptr);
    EXPECT_EQ(menu->FindOperation("SendPurchaseConfirmation"), nullptr);
    // The registry keeps the kind of argument beside the operation, here the int that
    // SendStarChanged takes.
    EXPECT_EQ(menu->FindOperation("SendStarChanged")->arg, Platform::ArgKind::Int);
    // This hub is not registered at all, which is why its rows in the tables above have a null
    // hub.
    EXPECT_EQ(Platform::Registry::Find("TorvikGame.Menu.CurrencyEvents"), nullptr);
}

// A question with an answer: the channel carries a price and a function, and the subscriber
// answers by calling that function.
struct ReplyChannel {
    const char* name;
    Channel<int, std::function<void(bool)>>& channel;
    void (*ask)(int, std::function<void(bool)>);
};

const ReplyChannel kReplies[] = {
    {"OnPurchaseConfirmation", MenuUIEvents::OnPurchaseConfirmation, &MenuUIEvents::SendPurchaseConfirmation},
    {"BuyOperation", CurrencyEvents::BuyOperation, &CurrencyEvents::TryBuy},
};

TEST_F(Hubs, ReplyComesFromTheSubscriberAndNeverWithoutOne) {
    // Answers by comparing the price with a balance that is never reduced, so each question is
    // judged against the full 100.
    struct Wallet {
        int balance = 100;
        int asked = 0;
        void Pay(int price, std::function<void(bool)> reply) {
            asked = price;
            reply(price <= balance);
        }
    };
    for (const ReplyChannel& row : kReplies) {
        SCOPED_TRACE(row.name);
        // Keeps each answer in order, so a missing, doubled or swapped one shows up in the
        // comparison at the end.
        std::vector<bool> replies;
        auto reply = [&replies](bool ok) { replies.push_back(ok); };

        // With nobody subscribed the question is dropped: the asker gets no reply at all, not a
        // false one. Code that waits for the reply must allow for that.
        row.ask(40, reply);
        EXPECT_TRUE(replies.empty()) << "no subscriber, no answer";

        Wallet wallet;
        row.channel.Subscribe(&wallet, &Wallet::Pay);
        row.ask(40, reply);
        // 40 is within the balance of 100 and gives true; 400 is over it and gives false.
        row.ask(400, reply);
        // The wallet is local to this pass while the channel lives on, so it must be removed here.
        row.channel.Unsubscribe(&wallet, &Wallet::Pay);
        // The last price asked, which shows that the amount reached the subscriber unchanged.
        EXPECT_EQ(wallet.asked, 400);
        EXPECT_EQ(replies, (std::vector<bool>{true, false}));
    }
}

}  // namespace
}  // namespace TorvikGame
