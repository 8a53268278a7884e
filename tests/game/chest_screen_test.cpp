/*
 * Plays the chest screen through taps and simulated time, and checks what each kind of chest
 * costs, shows and pays. The fixture opens the screen from the category screen; tests then open a
 * card, read the pop-up's text, icon and buttons, and compare them with the counters in
 * DatabaseEntity. Paid chests take coins and can be claimed at once, while the silver one waits
 * for the shared flag Chest::isWatchAds. A counter per kind decides when an opening pays coins
 * instead of an item.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/ad_service.h"
#include "data/database_entity.h"
#include "data/record/record_json.h"
#include "platform/engine/random_source.h"
#include "platform/ui/image.h"
#include "rewards/chest.h"
#include "screens_helpers.h"

namespace {

using namespace screens_test;

constexpr const char* kPopUp = "ChestScreen/PopUp";
constexpr const char* kCard = "ChestScreen/PopUp/Card";

// Snapshot of the five amounts a chest can change. Comparing whole snapshots also catches a claim
// that touches the wrong amount.
struct Stock {
    int bomb, hint, pass, life, coin;
    static Stock Now()
    {
        // Aggregate initialisation goes by position, so this order must stay the same as that of
        // the members above.
        return {DatabaseEntity::bomb(), DatabaseEntity::hint(), DatabaseEntity::pass(), DatabaseEntity::life(),
                DatabaseEntity::coin()};
    }
    bool operator==(const Stock&) const = default;
};

class ChestScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixed seed comes before the game starts, so that random draws repeat from run to
        // run.
        engine::RandomSource::Seed(7);
        StartAtCategoryScreen(game);
        game.driver->Tap("LevelScreen/Chest");
        game.driver->Advance(UIManager::animDuration);
        // A fatal failure in SetUp keeps the test body from running against a screen that never
        // opened.
        ASSERT_TRUE(game.driver->IsShown("ChestScreen"));
    }

    // Taps a chest card and waits until its pop-up would be up.
    void Open(const std::string& card)
    {
        game.driver->Tap("ChestScreen/Chests/" + card);
        game.driver->Advance(UIManager::animDuration);
    }
    void ClosePopUp()
    {
        game.driver->Tap(std::string(kCard) + "/Close");
        game.driver->Advance(UIManager::animDuration);
    }
    std::string Description() { return game.driver->TextOf(std::string(kCard) + "/Description"); }
    // The amount in "Collect N Item".
    int Amount() { return std::stoi(Description().substr(std::string("Collect ").size())); }
    // Joins the names of all visible icons, so an empty result means none is shown, and two at
    // once would give a name such as "BombHint" that matches no expected value.
    std::string ShownIcon()
    {
        std::string shown;
        for (const char* item : {"Bomb", "Hint", "Pass", "Life", "Coin"}) {
            if (game.driver->IsShown(std::string(kCard) + "/Items/" + item)) shown += item;
        }
        return shown;
    }
    std::string BoxSprite() { return game.driver->At(std::string(kCard) + "/Box").Require<ui::Image>().sprite; }

    TestGame game;
};

TEST_F(ChestScreenTest, PricesAreWrittenOnThePaidChests)
{
    EXPECT_EQ(game.driver->TextOf("ChestScreen/Chests/Billionaire/Price"),
              std::to_string(DatabaseEntity::billionareChest()));
    EXPECT_EQ(game.driver->TextOf("ChestScreen/Chests/Golden/Price"), std::to_string(DatabaseEntity::goldenChest()));
    EXPECT_EQ(game.driver->TextOf("ChestScreen/Chests/Legendary/Price"),
              std::to_string(DatabaseEntity::legendaryChest()));
}

TEST_F(ChestScreenTest, PaidChestWithExactPriceOpensAndItsItemsAreClaimedOnce)
{
    // Holding exactly the price is the lowest amount that still buys, and it must leave 0 coins.
    DatabaseEntity::set_coin(DatabaseEntity::goldenChest());
    game.driver->Tap("ChestScreen/Chests/Golden");
    EXPECT_EQ(DatabaseEntity::coin(), 0);
    EXPECT_FALSE(game.driver->IsShown(kPopUp));  // the pop-up waits for the press to play out
    game.driver->Advance(UIManager::animDuration);
    ASSERT_TRUE(game.driver->IsShown(kPopUp));
    EXPECT_EQ(BoxSprite(), "ui/chest_golden.png");
    EXPECT_TRUE(game.driver->IsShown(std::string(kCard) + "/Claim"));
    EXPECT_FALSE(game.driver->IsShown(std::string(kCard) + "/WatchAds"));

    const std::string icon = ShownIcon();
    // Coins are ruled out on a first opening. The chain of conditions below also relies on this
    // check, since its last arm takes whatever is left to be Life.
    ASSERT_TRUE(icon == "Bomb" || icon == "Hint" || icon == "Pass" || icon == "Life") << icon;
    EXPECT_EQ(Description(), "Collect " + std::to_string(Amount()) + " " + icon);
    const int amount = Amount();
    EXPECT_GE(amount, 1);
    EXPECT_LE(amount, 3);

    // Taken after the price was paid, so only the claim can make a difference. The conditional
    // expression yields the chosen member itself, not a copy, which is why the amount can be added
    // to it.
    Stock expected = Stock::Now();
    (icon == "Bomb"   ? expected.bomb
     : icon == "Hint" ? expected.hint
     : icon == "Pass" ? expected.pass
                      : expected.life) += amount;
    game.driver->Tap(std::string(kCard) + "/Claim");
    EXPECT_EQ(Stock::Now(), expected);
    EXPECT_FALSE(game.driver->IsShown(std::string(kCard) + "/Claim"));
    // A hidden button cannot be tapped, so the driver throws; the stock is compared again to show
    // that nothing was paid twice.
    EXPECT_THROW(game.driver->Tap(std::string(kCard) + "/Claim"), std::runtime_error);
    EXPECT_EQ(Stock::Now(), expected);
}

TEST_F(ChestScreenTest, TooFewCoinsToastsAndChangesNothing)
{
    // One coin below the price, the highest amount that must still be refused.
    DatabaseEntity::set_coin(DatabaseEntity::legendaryChest() - 1);
    const Stock before = Stock::Now();
    Open("Legendary");
    EXPECT_EQ(game.platform.toast.shown, std::vector<std::string>{"Not enough coin"});
    EXPECT_FALSE(game.driver->IsShown(kPopUp));
    EXPECT_EQ(Stock::Now(), before);
    // A refused opening must not count towards the fifth one.
    EXPECT_EQ(DatabaseEntity::Get_chestItem_Save(static_cast<int>(ChestName::legendary)), 0);
}

TEST_F(ChestScreenTest, EveryFifthOpeningOfAKindPaysCoinsAndResetsOnlyItsCounter)
{
    struct Case {
        const char* card;
        ChestName kind;
    };
    const Case cases[] = {
        {"Billionaire", ChestName::billionare}, {"Golden", ChestName::golden}, {"Legendary", ChestName::legendary}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        const int kind = static_cast<int>(c.kind);
        const int price = Chest::Price(kind);
        int others[4];
        // Taken anew for each kind, so that the check after the ten openings sees only what this
        // kind did to the other three counters.
        for (int k = 0; k < 4; ++k) others[k] = DatabaseEntity::Get_chestItem_Save(k);
        // Ten openings make two full rounds: the counter reads 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, and
        // coins come at 5 and 10.
        for (int opening = 1; opening <= 10; ++opening) {
            SCOPED_TRACE("opening " + std::to_string(opening));
            // Exactly the price, so the purse is empty after opening and the coins held after the
            // claim are the winnings alone.
            DatabaseEntity::set_coin(price);
            Open(c.card);
            if (opening % 5 == 0) {
                EXPECT_EQ(ShownIcon(), "Coin");
                EXPECT_EQ(Description(), "Collect " + std::to_string(Amount()) + " Coin");
                // Coins won lie between 30 and 99 percent of the price; a price of 1000 would
                // allow 300 to 990. Multiplying first matters, as 30 / 100 is 0 in integers.
                EXPECT_GE(Amount(), price * 30 / 100);
                EXPECT_LE(Amount(), price * 99 / 100);
                EXPECT_EQ(DatabaseEntity::Get_chestItem_Save(kind), 0);
                const int won = Amount();
                game.driver->Tap(std::string(kCard) + "/Claim");
                EXPECT_EQ(DatabaseEntity::coin(), won);
            } else {
                EXPECT_NE(ShownIcon(), "Coin");
                EXPECT_EQ(DatabaseEntity::Get_chestItem_Save(kind), opening % 5);
            }
            ClosePopUp();
        }
        for (int k = 0; k < 4; ++k) {
            if (k == kind) continue;
            EXPECT_EQ(DatabaseEntity::Get_chestItem_Save(k), others[k]) << "counter " << k;
        }
    }
}

TEST_F(ChestScreenTest, SilverChestWaitsForTheAdvertisementThenPaysOnce)
{
    int rewardedRequests = 0;
    AdService::ShowRewardedAction.Subscribe([&rewardedRequests] { ++rewardedRequests; });
    Open("Silver");
    ASSERT_TRUE(game.driver->IsShown(kPopUp));
    EXPECT_EQ(BoxSprite(), "ui/chest_silver_closed.png");
    EXPECT_TRUE(game.driver->IsShown(std::string(kCard) + "/WatchAds"));
    EXPECT_FALSE(game.driver->IsShown(std::string(kCard) + "/Claim"));
    EXPECT_FALSE(game.driver->IsShown(std::string(kCard) + "/Description"));
    EXPECT_EQ(ShownIcon(), "");

    game.driver->Tap(std::string(kCard) + "/WatchAds");
    EXPECT_EQ(rewardedRequests, 1);
    game.driver->Advance(1);
    EXPECT_FALSE(game.driver->IsShown(std::string(kCard) + "/Claim"));  // no advertisement was shown

    Chest::isWatchAds = true;  // as the ad service reports a watched advertisement
    // One frame is enough for the open pop-up to notice the flag and turn from waiting to
    // claimable.
    game.driver->Step();
    EXPECT_EQ(BoxSprite(), "ui/chest_silver.png");
    EXPECT_TRUE(game.driver->IsShown(std::string(kCard) + "/Claim"));
    EXPECT_FALSE(game.driver->IsShown(std::string(kCard) + "/WatchAds"));
    EXPECT_TRUE(game.driver->IsShown(std::string(kCard) + "/Description"));
    EXPECT_EQ(DatabaseEntity::Get_chestItem_Save(static_cast<int>(ChestName::silver)), 1);
    const std::string line = Description();
    game.driver->Advance(1);
    EXPECT_EQ(Description(), line);  // prepared once, not every frame
    EXPECT_EQ(DatabaseEntity::Get_chestItem_Save(static_cast<int>(ChestName::silver)), 1);

    game.driver->Tap(std::string(kCard) + "/Claim");
    EXPECT_FALSE(Chest::isWatchAds);
    // With the flag cleared by the claim, later frames must not offer the same reward again.
    game.driver->Advance(1);
    EXPECT_FALSE(game.driver->IsShown(std::string(kCard) + "/Claim"));
}

TEST_F(ChestScreenTest, AWatchedAdvertisementLeftUnclaimedServesTheNextSilverChest)
{
    Open("Silver");
    Chest::isWatchAds = true;
    game.driver->Step();
    ASSERT_TRUE(game.driver->IsShown(std::string(kCard) + "/Claim"));
    // Taken with the reward already prepared, to show that closing without a claim pays nothing.
    const Stock before = Stock::Now();
    ClosePopUp();
    EXPECT_EQ(Stock::Now(), before);  // forfeited
    EXPECT_TRUE(Chest::isWatchAds);

    Open("Silver");
    EXPECT_TRUE(game.driver->IsShown(std::string(kCard) + "/Claim"));
    EXPECT_FALSE(game.driver->IsShown(std::string(kCard) + "/WatchAds"));
    // The second silver opening counts as well, although no further advertisement was watched.
    EXPECT_EQ(DatabaseEntity::Get_chestItem_Save(static_cast<int>(ChestName::silver)), 2);

    // A silver chest closed unwatched hides its line; a bought chest after it shows its own.
    ClosePopUp();
    Chest::isWatchAds = false;
    Open("Silver");
    ASSERT_FALSE(game.driver->IsShown(std::string(kCard) + "/Description"));
    ClosePopUp();
    DatabaseEntity::set_coin(DatabaseEntity::billionareChest());
    Open("Billionaire");
    EXPECT_TRUE(game.driver->IsShown(std::string(kCard) + "/Description"));
    EXPECT_EQ(Description(), "Collect " + std::to_string(Amount()) + " " + ShownIcon());
}

TEST_F(ChestScreenTest, SilverCoinsAreThirtyToNinetyNineAndFlyToTheCounter)
{
    // Four counted openings beforehand make the one below the fifth, which pays coins.
    for (int k = 0; k < 4; ++k) DatabaseEntity::Set_chestItem_Save(0);
    const int before = DatabaseEntity::coin();
    Open("Silver");
    Chest::isWatchAds = true;
    game.driver->Step();
    ASSERT_EQ(ShownIcon(), "Coin");
    const int won = Amount();
    // Silver has no price to take a percentage of, so the range is a plain 30 to 99 coins.
    EXPECT_GE(won, 30);
    EXPECT_LE(won, 99);
    game.driver->Tap(std::string(kCard) + "/Claim");
    EXPECT_EQ(DatabaseEntity::coin(), before + won);
    game.driver->Step();
    // Copies of the hidden coin template are in flight.
    EXPECT_GT(game.driver->At("ChestScreen/CoinAnimation").ChildCount(), 1);
}

TEST_F(ChestScreenTest, CoinTextFollowsWhatIsSpentAndClosingSavesTheRecord)
{
    DatabaseEntity::set_coin(DatabaseEntity::billionareChest());
    // The screen is already open from SetUp; hiding and showing it makes the wallet text take up
    // the coins just set.
    UIManager::Instance->ChestScreen->Hide();
    UIManager::Instance->ChestScreen->Show();
    const std::string shown = std::to_string(DatabaseEntity::billionareChest());
    EXPECT_EQ(game.driver->TextOf("ChestScreen/Wallet/Coins/Text"), shown);
    Open("Billionaire");
    EXPECT_EQ(game.driver->TextOf("ChestScreen/Wallet/Coins/Text"), "0");
    ClosePopUp();

    DBEntity saved = RecordSavedOnClosing(game, "ChestScreen/Back");
    EXPECT_FALSE(game.driver->IsShown("ChestScreen"));
    // The saved record must hold both effects of the purchase: the opening counted and the coins
    // spent.
    EXPECT_EQ(saved.ChestItem_Save->Save_Items[static_cast<int>(ChestName::billionare)], 1);
    EXPECT_EQ(saved.Coin, 0);

    UIManager::Instance->ChestScreen->Show();
    EXPECT_EQ(game.driver->TextOf("ChestScreen/Wallet/Coins/Text"), "0");
}

}  // namespace
