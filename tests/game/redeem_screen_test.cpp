/*
 * Tests the redeem screen against scripted HTTP answers: coins become money, and money is asked
 * for as a gift card with a mobile number. Balances live in the static DatabaseEntity, so the
 * tests set them after the screen is opened and read them back after the taps. Saves appear as PUT
 * requests and the redeem request as a POST, which is how the tests tell them apart. Both leave on
 * a later frame, so a Step comes before they are counted.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "economy/redeem_screen.h"
#include "game/cloud_save.h"
#include "platform/engine/log.h"
#include "platform/services/form_encoder.h"
#include "redeem_helpers.h"

namespace {

using namespace redeem_test;
using screens_test::PutCount;

// Shipped settings: 5000 coins a dollar, offers $1 $2 $5, cards $1 $2 $5;
// 100 coins a rupee, offers ₹1 ₹5 ₹10, cards ₹10 ₹50 ₹100.
struct Region {
    bool indian;
    const char* symbol;
    // Coins for one unit of the currency: the $2 offer costs 2 * 5000 = 10000, the ₹5 offer 5 *
    // 100 = 500.
    int perUnit;
    int offers[3];
    int cards[3];
};
// Offers and cards are equal in dollars but not in rupees, so a mix-up of the two lists shows in
// the second region: row 1 there offers ₹5 for coins but a ₹50 card.
const Region kRegions[] = {
    {false, "$", 5000, {1, 2, 5}, {1, 2, 5}},
    {true, "₹", 100, {1, 5, 10}, {10, 50, 100}},
};

// Each region and row pair gets its own game, so no balance or save carries over from the row
// before. The coins equal the price exactly, which also checks that the boundary counts as enough.
TEST(RedeemScreenTest, RowsShowTheRegionsOffersAndAnExactPriceConvertsToExactlyTheAmount)
{
    for (const Region& region : kRegions) {
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(std::string(region.symbol) + " row " + std::to_string(k));
            TestGame game;
            const int price = region.offers[k] * region.perUnit;
            OpenRedeemScreen(game, region.indian);
            DatabaseEntity::set_coin(price);
            // Starting from a half shows that the amount is added and not simply stored: the $2
            // row must end at 2.5, and the balance text must keep the fraction.
            DatabaseEntity::set_doller(0.5f);

            EXPECT_EQ(game.driver->TextOf(CoinRow(k, "Money/Symbol")), region.symbol);
            EXPECT_EQ(game.driver->TextOf(CoinRow(k, "Money/Amount")), std::to_string(region.offers[k]));
            EXPECT_EQ(game.driver->TextOf(CoinRow(k, "Convert/Price")), std::to_string(price));
            EXPECT_EQ(game.driver->TextOf(GiftRow(k, "Value")), region.symbol + std::to_string(region.cards[k]));

            // Taken just before the tap, so that the saves made while opening the screen don't
            // count.
            const int saves = PutCount(game);
            game.driver->Tap(CoinRow(k, "Convert"));
            EXPECT_EQ(DatabaseEntity::coin(), 0);
            EXPECT_FLOAT_EQ(DatabaseEntity::doller(), region.offers[k] + 0.5f);
            EXPECT_EQ(game.driver->TextOf("RedeemScreen/Content/Balance/Coins/Value"), "0");
            EXPECT_EQ(game.driver->TextOf("RedeemScreen/Content/Balance/Money/Value"),
                      std::to_string(region.offers[k]) + ".5");
            EXPECT_EQ(game.platform.audio.CurrentEffect(), "sounds/click.wav");
            game.driver->Step();
            EXPECT_EQ(PutCount(game), saves + 1);
        }
    }
}

// Row 1 costs 2 * 5000 = 10000 coins, so 9999 is the largest balance that must be turned down. The
// save is part of the expected behaviour: a refused tap uploads as well.
TEST(RedeemScreenTest, TooFewCoinsRaiseTheToastChangeNothingAndStillSave)
{
    TestGame game;
    OpenRedeemScreen(game, false);
    DatabaseEntity::set_coin(9999);
    DatabaseEntity::set_doller(3);
    const int saves = PutCount(game);

    game.driver->Tap(CoinRow(1, "Convert"));
    game.driver->Step();

    EXPECT_EQ(game.platform.toast.shown.back(), "You have not enough Coin");
    EXPECT_EQ(DatabaseEntity::coin(), 9999);
    EXPECT_FLOAT_EQ(DatabaseEntity::doller(), 3);
    EXPECT_EQ(PutCount(game), saves + 1);
}

// With a rate of 0 the $1 offer would cost 1 * 0 = 0 coins, which any balance covers. The
// unchanged 50 coins therefore show that the missing rate itself stops the tap, not a shortage.
TEST(RedeemScreenTest, WithoutACoinRateNothingIsConverted)
{
    TestGame game;
    // Must be set before the screen opens, so that the screen never sees the shipped rate.
    game.data.redeemSettings.oneDollerToCoin = 0;
    OpenRedeemScreen(game, false);
    DatabaseEntity::set_coin(50);

    game.driver->Tap(CoinRow(0, "Convert"));

    EXPECT_TRUE(engine::Log::ErrorContains("RedeemScreen: no coin rate for this region"));
    EXPECT_EQ(DatabaseEntity::coin(), 50);
    EXPECT_FLOAT_EQ(DatabaseEntity::doller(), 0);
}

// The screen is first shown with dollar prices, closed, and shown again after the region has
// changed. Row 0 must go from 1 * 5000 to 1 * 100 coins, so a price kept from the first show would
// fail here.
TEST(RedeemScreenTest, PriceFollowsARegionDecidedAfterTheFirstShow)
{
    TestGame game;
    OpenRedeemScreen(game, false);
    game.driver->Tap("RedeemScreen/Content/Close");
    DatabaseEntity::set_isIndian(true);
    DatabaseEntity::set_coin(100);
    RedeemScreen::Open();
    game.driver->Step();

    // An assertion, because the conversion below means nothing if the price is still the old one.
    ASSERT_EQ(game.driver->TextOf(CoinRow(0, "Convert/Price")), "100");
    game.driver->Tap(CoinRow(0, "Convert"));
    EXPECT_EQ(DatabaseEntity::coin(), 0);
    EXPECT_FLOAT_EQ(DatabaseEntity::doller(), 1);
}

TEST(RedeemScreenTest, TabsSwitchPanelsAndTheShownTabDoesNothing)
{
    TestGame game;
    OpenRedeemScreen(game, false);
    EXPECT_TRUE(game.driver->IsShown("RedeemScreen/Content/CoinRedeem"));
    EXPECT_FALSE(game.driver->IsShown("RedeemScreen/Content/MoneyRedeem"));
    EXPECT_TRUE(game.driver->IsShown("RedeemScreen/Content/Tabs/CoinTab/Selected"));
    EXPECT_FALSE(game.driver->IsShown("characterAnim"));

    // Emptied so that the tap on the tab already shown must leave no sound at all, and the real
    // switch after it exactly one.
    game.platform.audio.effects.clear();
    game.driver->Tap("RedeemScreen/Content/Tabs/CoinTab");
    EXPECT_TRUE(game.platform.audio.effects.empty());

    game.driver->Tap("RedeemScreen/Content/Tabs/MoneyTab");
    EXPECT_EQ(game.platform.audio.effects.size(), 1u);
    EXPECT_FALSE(game.driver->IsShown("RedeemScreen/Content/CoinRedeem"));
    EXPECT_TRUE(game.driver->IsShown("RedeemScreen/Content/MoneyRedeem"));
    EXPECT_FALSE(game.driver->IsShown("RedeemScreen/Content/Tabs/CoinTab/Selected"));
    EXPECT_TRUE(game.driver->IsShown("RedeemScreen/Content/Tabs/MoneyTab/Selected"));

    // Closing uncovers the store the screen was opened from and brings back the character, which
    // was hidden while the redeem screen was up.
    game.driver->Tap("RedeemScreen/Content/Close");
    EXPECT_FALSE(game.driver->IsShown("RedeemScreen"));
    EXPECT_TRUE(game.driver->IsShown("characterAnim"));
    EXPECT_TRUE(game.driver->IsShown("StoreScreen"));
}

// A balance of 1000 covers the third card in both regions, $5 and ₹100, yet the pop-up still says
// "Almost there!". The text depends on the card and the region alone.
TEST(RedeemScreenTest, PopUpNamesTheCardWhateverTheBalanceAndClosesAfterTheWait)
{
    for (const Region& region : kRegions) {
        SCOPED_TRACE(region.symbol);
        TestGame game;
        OpenRedeemScreen(game, region.indian);
        DatabaseEntity::set_doller(1000);
        game.driver->Tap("RedeemScreen/Content/Tabs/MoneyTab");
        game.driver->Step();
        game.driver->Tap(GiftRow(2, "Redeem"));

        const std::string value = std::to_string(region.cards[2]);
        EXPECT_TRUE(game.driver->IsShown("RedeemScreen/RedeemPopUp"));
        EXPECT_EQ(game.driver->TextOf("RedeemScreen/RedeemPopUp/Card/Value/Symbol"), region.symbol);
        EXPECT_EQ(game.driver->TextOf("RedeemScreen/RedeemPopUp/Card/Value/Ruppes"), value);
        EXPECT_EQ(game.driver->TextOf("RedeemScreen/RedeemPopUp/Card/Discription"),
                  "Almost there! Reach " + std::string(region.symbol) + value + " to redeem the gift card!");

        game.driver->Step();
        game.driver->Tap("RedeemScreen/RedeemPopUp/Card/Close");
        // Stops 0.05 seconds before the end of the closing time, where the pop-up must still be
        // shown; the remaining 0.05 then completes it.
        game.driver->Advance(UIManager::animDuration - 0.05);
        EXPECT_TRUE(game.driver->IsShown("RedeemScreen/RedeemPopUp"));
        game.driver->Advance(0.05);
        EXPECT_FALSE(game.driver->IsShown("RedeemScreen/RedeemPopUp"));
    }
}

// One game goes through all the stages, and each starts from the number and pop-ups the one before
// left behind. Reordering them changes what is being tested.
TEST(RedeemScreenTest, MobileNumberChecks)
{
    TestGame game;
    OpenRedeemScreen(game, false);
    DatabaseEntity::set_doller(0);
    ChooseGift(game, 0);

    // Nothing stored, nothing typed: the pop-up stays and nothing is sent.
    game.driver->Tap("RedeemScreen/MobilePopUp/Card/Done");
    EXPECT_TRUE(game.driver->IsShown("RedeemScreen/MobilePopUp"));
    EXPECT_EQ(DatabaseEntity::mobileNo(), "");

    // The field takes digits and one leading plus only.
    game.driver->Type(kMobileField, "+91 98-76x54+3210");
    // The space, the dash, the letter and the second plus are dropped, which leaves the plus and
    // twelve digits.
    EXPECT_EQ(game.driver->TextOf(kMobileField), "+919876543210");

    // A number is kept even when the money then falls short.
    game.driver->Tap("RedeemScreen/MobilePopUp/Card/Done");
    EXPECT_EQ(DatabaseEntity::mobileNo(), "+919876543210");
    EXPECT_FALSE(game.driver->IsShown("RedeemScreen/MobilePopUp"));

    // An emptied field clears the stored number and sends nothing.
    game.driver->Tap("RedeemScreen/RedeemPopUp/Card/Redeem");
    game.driver->Step();
    game.driver->At(kMobileField).Require<ui::InputField>().SetText("");
    // Now the money covers the $1 card, so the empty number is the one thing left that can stop
    // the request.
    DatabaseEntity::set_doller(100);
    game.driver->Tap("RedeemScreen/MobilePopUp/Card/Done");
    EXPECT_EQ(DatabaseEntity::mobileNo(), "");
    EXPECT_FALSE(game.driver->IsShown("RedeemScreen/MobilePopUp"));
    // Gives a wrongly started request a frame to go out; without it the count of 0 would prove
    // little.
    game.driver->Step();
    EXPECT_EQ(PostCount(game), 0);
}

// The cases sit on both sides of the limits: 6 digits fail and 7 pass, 15 pass and 16 fail. The
// plus isn't counted, so "+123456" fails although it has seven characters, and a plus with 15
// digits passes.
TEST(RedeemScreenTest, AMisshapenNumberIsToldAndNotSent)
{
    struct Case {
        const char* number;
        bool wellFormed;
    };
    const Case cases[] = {{"123456", false},
                          {"+123456", false},
                          {"1234567890123456", false},
                          {"1234567", true},
                          {"+123456789012345", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        TestGame game;
        game.platform.http.On("POST", kRedeemUrl, ScriptedHttpClient::Ok("1"));
        OpenRedeemScreen(game, false);
        // More than the $1 card costs, so that a shortage of money can't be what holds the request
        // back.
        DatabaseEntity::set_doller(100);
        ChooseGift(game, 0);
        SendMobile(game, c.number);
        game.driver->Step();

        EXPECT_EQ(PostCount(game), c.wellFormed ? 1 : 0);
        // A misshapen number isn't stored either, unlike a good number that meets too little
        // money.
        EXPECT_EQ(DatabaseEntity::mobileNo(), c.wellFormed ? c.number : "");
        if (!c.wellFormed) {
            // Compares the whole list, so a second toast would fail as well. The pop-up stays open
            // for the number to be corrected.
            EXPECT_EQ(game.platform.toast.shown, std::vector<std::string>{RedeemScreen::BadNumberMessage});
            EXPECT_TRUE(game.driver->IsShown("RedeemScreen/MobilePopUp"));
        }
    }
}

// Row 2 is the $5 card. A balance of 4.5 would pass if it were rounded up to 5, so the fraction
// has to take part in the comparison. The mobile pop-up closes and the card's pop-up stays.
TEST(RedeemScreenTest, ACardAboveTheBalanceIsNotSent)
{
    TestGame game;
    OpenRedeemScreen(game, false);
    DatabaseEntity::set_doller(4.5f);
    ChooseGift(game, 2);

    SendMobile(game, "9876543210");
    game.driver->Step();

    EXPECT_EQ(game.platform.toast.shown.back(), "You have not enough Money.");
    EXPECT_FALSE(game.driver->IsShown("RedeemScreen/MobilePopUp"));
    EXPECT_TRUE(game.driver->IsShown("RedeemScreen/RedeemPopUp"));
    EXPECT_FALSE(game.driver->IsShown("RedeemScreen/WaitScreen"));
    EXPECT_EQ(PostCount(game), 0);
    EXPECT_FLOAT_EQ(DatabaseEntity::doller(), 4.5f);
}

// An older number is stored first, so the body shows whether the request takes the typed one. The
// balance equals the card's value, $2 or ₹50, so this also checks that exactly enough money is
// accepted.
TEST(RedeemScreenTest, TheRequestCarriesTheFieldsInOrderWithTheFieldsCurrentNumber)
{
    for (const Region& region : kRegions) {
        SCOPED_TRACE(region.symbol);
        TestGame game;
        game.platform.http.On("POST", kRedeemUrl, ScriptedHttpClient::Ok("1"));
        OpenRedeemScreen(game, region.indian);
        DatabaseEntity::set_mobileNo("1111111");
        DatabaseEntity::set_doller(static_cast<float>(region.cards[1]));
        ChooseGift(game, 1);

        SendMobile(game, "9876543210");
        game.driver->Step();

        // Has to stop the test on failure: the search below is dereferenced at once and needs a
        // POST to be there.
        ASSERT_EQ(PostCount(game), 1);
        const auto& requests = game.platform.http.Requests();
        const headless::HttpRequest& post =
            *std::find_if(requests.begin(), requests.end(), [](const auto& r) { return r.method == "POST"; });
        // The encoded text is compared as a whole, so the order of the fields counts as much as
        // their values. The amount goes as a bare number, and the region shows in three further
        // fields.
        EXPECT_EQ(post.body, services::FormEncoder::Encode({
                                 {"mobile_no", "9876543210"},
                                 {"currency", std::to_string(region.cards[1])},
                                 {"payment_type", region.indian ? "Paytm" : "Paypal"},
                                 {"is_indian", region.indian ? "True" : "False"},
                                 {"currency_type", region.indian ? "Ruppes" : "Doller"},
                                 {"android_id", "test-device"},
                                 {"status", "0"},
                             }));
        EXPECT_TRUE(engine::Log::Contains("Purchased Gift in " + std::to_string(region.cards[1])));
    }
}

// Each case gives one answer to a request for the $5 card with exactly $5 held. The first
// character decides only when the status is a success: "1" with status 500 takes nothing. A 400
// whose body starts with 0 has the rest shown as the reason, while a 404 with plain text gets the
// general failure message.
TEST(RedeemScreenTest, OnlyAnAnswerBeginningWithOneTakesTheMoney)
{
    struct Case {
        const char* name;
        services::HttpResponse answer;
        bool accepted;
        // Whether a save follows the answer. It does after a successful status, even for a
        // refusal, but not after an HTTP or network error.
        bool saved;
        std::string toast;
        // For a successful status this is the length of the body, not its text: "1pending 12" has
        // 11 characters and an empty body gives 0. Otherwise it is the error.
        const char* logLine;
    };
    const Case cases[] = {
        {"accepted", ScriptedHttpClient::Ok("1pending 12"), true, true, RedeemScreen::AcceptedMessage,
         "ReedemData : 11"},
        {"bare one", ScriptedHttpClient::Ok("1"), true, true, RedeemScreen::AcceptedMessage, "ReedemData : 1"},
        {"refused", ScriptedHttpClient::Ok("0 not enough money"), false, true, RedeemScreen::RefusedMessage,
         "ReedemData : 18"},
        {"empty", ScriptedHttpClient::Ok(""), false, true, RedeemScreen::RefusedMessage, "ReedemData : 0"},
        {"server error", ScriptedHttpClient::Status(500, "1"), false, false, RedeemScreen::FailedMessage,
         "ReedemData : HTTP/1.1 500"},
        {"no network", ScriptedHttpClient::NetworkError("Cannot connect"), false, false, RedeemScreen::FailedMessage,
         "ReedemData : Cannot connect"},
        {"malformed", ScriptedHttpClient::Status(400, "0currency must be one of the region's gift-card values"), false,
         false, std::string(RedeemScreen::RefusedBecause) + "currency must be one of the region's gift-card values",
         "ReedemData : HTTP/1.1 400"},
        {"client error without a reason", ScriptedHttpClient::Status(404, "Not Found"), false, false,
         RedeemScreen::FailedMessage, "ReedemData : HTTP/1.1 404"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame game;
        game.platform.http.On("POST", kRedeemUrl, c.answer);
        OpenRedeemScreen(game, false);
        DatabaseEntity::set_doller(5);
        ChooseGift(game, 2);
        // Held before the number is sent, so the answer stays out and the waiting state can be
        // looked at.
        game.platform.http.Hold(true);
        SendMobile(game, "9876543210");
        game.driver->Step();

        // The wait overlay covers the screen while the request is out.
        EXPECT_TRUE(game.driver->IsShown("RedeemScreen/WaitScreen"));
        // The driver throws when the button is covered, which proves that the overlay blocks a
        // second request.
        EXPECT_THROW(game.driver->Tap("RedeemScreen/MobilePopUp/Card/Done"), std::runtime_error);
        const int saves = PutCount(game);
        game.platform.http.Hold(false);
        // One step for the released answer and another for the save it may cause, before the
        // counts are read.
        game.driver->Step();
        game.driver->Step();

        EXPECT_FALSE(game.driver->IsShown("RedeemScreen/WaitScreen"));
        EXPECT_FLOAT_EQ(DatabaseEntity::doller(), c.accepted ? 0 : 5);
        // Acceptance closes the whole screen; otherwise it stays open with the card's pop-up,
        // ready for another try.
        EXPECT_EQ(game.driver->IsShown("RedeemScreen"), !c.accepted);
        EXPECT_EQ(game.driver->IsShown("RedeemScreen/RedeemPopUp"), !c.accepted);
        EXPECT_EQ(game.platform.toast.shown.back(), c.toast);
        // Looks in both the plain and the error log, because the table doesn't say which of them a
        // case writes to.
        EXPECT_TRUE(engine::Log::Contains(c.logLine) || engine::Log::ErrorContains(c.logLine));
        EXPECT_EQ(PutCount(game), saves + (c.saved ? 1 : 0));
    }
}

// Returns copies in the order the requests were recorded, so front and back are the oldest and
// newest of that method, and later requests don't disturb the result.
std::vector<headless::HttpRequest> RequestsOf(const TestGame& game, const std::string& method)
{
    std::vector<headless::HttpRequest> found;
    for (const auto& request : game.platform.http.Requests()) {
        if (request.method == method) found.push_back(request);
    }
    return found;
}

// No save may cross the request: the server's answer speaks of the ledger entries the game
// holds when it is sent, so a save in flight is awaited and saves asked for meanwhile wait.
TEST(RedeemScreenTest, TheRequestWaitsForTheSaveInFlightHoldsTheSavesAndTakesTheServersChange)
{
    TestGame game;
    services::HttpResponse accepted = ScriptedHttpClient::Ok("1pending 7");
    // The card's $5 off, and $2 of a rejected request the game had not seen yet.
    accepted.headers = {{"Trivexa-Ledger", "3"}, {"trivexa-money-added", "-3"}};
    game.platform.http.On("POST", kRedeemUrl, accepted);
    OpenRedeemScreen(game, false);
    DatabaseEntity::set_doller(5);
    ChooseGift(game, 2);
    // Keeps the save asked for next unanswered, so that it is still in flight when the number is
    // sent.
    game.platform.http.Hold(true);
    CloudSave::PostAllData();
    const int saves = PutCount(game);
    SendMobile(game, "9876543210");
    game.driver->Step();
    EXPECT_EQ(PostCount(game), 0) << "a save is in flight";

    // Released for one step so that the save gets its answer, then held again before the next one,
    // so that the redeem request goes out but stays unanswered.
    game.platform.http.Hold(false);
    game.driver->Step();
    game.platform.http.Hold(true);
    game.driver->Step();
    ASSERT_EQ(PostCount(game), 1);
    // The request names the ledger entry the game holds at that moment, 0 here; the answer raises
    // it to 3.
    EXPECT_EQ(RequestsOf(game, "POST")[0].headers, services::HttpHeaders({{"Trivexa-Ledger", "0"}}));
    // Asked for while the request is out, so it must not add a PUT until the answer has arrived.
    CloudSave::PostAllData();
    game.driver->Step();
    EXPECT_EQ(PutCount(game), saves) << "saves wait for the answer";

    game.platform.http.Hold(false);
    game.driver->Step();
    game.driver->Step();
    // The server's change is what counts: 5 - 3 = 2. Taking off only the card's own value would
    // leave 0.
    EXPECT_FLOAT_EQ(DatabaseEntity::doller(), 2);
    EXPECT_EQ(CloudSave::_THIS->LedgerEntry(), 3);
    // The save asked for during the wait and the one after the answer leave as a single PUT, which
    // must carry the new entry and the new balance.
    ASSERT_EQ(PutCount(game), saves + 1) << "the waiting saves go out merged";
    EXPECT_EQ(RequestsOf(game, "PUT").back().headers, services::HttpHeaders({{"Trivexa-Ledger", "3"}}));
    EXPECT_EQ(nlohmann::json::parse(RequestsOf(game, "PUT").back().body)["Doller"], 2);
}

}  // namespace
