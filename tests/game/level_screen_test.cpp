/*
 * Checks the category screen: its wallet row, its fifteen tiles and the way money is written and
 * marked by region. Most tests set values in DatabaseEntity and then open the screen through
 * TapStart or StartAtCategoryScreen, since what is stored at that moment decides whether the money
 * row appears. The texts, in contrast, are read from the store again on later frames. Tiles are
 * numbered from 1 in node paths and picture names, but the chosen category is kept from 0.
 */
#include <gtest/gtest.h>

#include "data/database.h"
#include "data/database_entity.h"
#include "platform/engine/log.h"
#include "platform/ui/image.h"
#include "screens/doller.h"
#include "screens/level_screen.h"
#include "screens/sub_level_screen.h"
#include "screens_helpers.h"

namespace {

using namespace screens_test;

TEST(LevelScreenTest, MoneyRowShowsFromAThousandCoinsOrAnyMoney)
{
    struct Case {
        int coins;
        float money;
        bool shown;
        const char* moneyText;
    };
    // These cases sit on the limits: 999 coins hide the row and 1000 show it, while 0.01 of money
    // is enough with no coins at all.
    const Case cases[] = {
        {999, 0, false, "0"},
        {1000, 0, true, "0"},
        {0, 2.5f, true, "2.5"},
        {0, 0.01f, true, "0.01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins, money " + std::to_string(c.money));
        TestGame game;
        game.StartAtMainScreen();
        // The wallet has to be filled before TapStart, because the row's visibility is settled as
        // the screen is shown.
        DatabaseEntity::set_coin(c.coins);
        DatabaseEntity::set_life(3);
        DatabaseEntity::set_doller(c.money);
        TapStart(game);
        EXPECT_EQ(game.driver->TextOf("LevelScreen/Wallet/Coins/Text"), std::to_string(c.coins));
        EXPECT_EQ(game.driver->TextOf("LevelScreen/Wallet/Lives/Text"), "3");
        EXPECT_EQ(game.driver->TextOf("LevelScreen/Wallet/Money/Text"), c.moneyText);
        EXPECT_EQ(game.driver->IsShown("LevelScreen/Wallet/Money"), c.shown);
    }
}

TEST(LevelScreenTest, TextsFollowTheStoreEachFrameButTheMoneyRowOnlyOnShowing)
{
    TestGame game;
    game.StartAtMainScreen();
    DatabaseEntity::set_coin(999);
    TapStart(game);
    ASSERT_FALSE(game.driver->IsShown("LevelScreen/Wallet/Money"));

    // Coins won in an overlay over this screen.
    DatabaseEntity::set_coin(1040);
    DatabaseEntity::set_life(7);
    game.driver->Step();
    EXPECT_EQ(game.driver->TextOf("LevelScreen/Wallet/Coins/Text"), "1040");
    EXPECT_EQ(game.driver->TextOf("LevelScreen/Wallet/Lives/Text"), "7");
    // 1040 coins would be enough, but the row was decided when the screen opened with 999.
    EXPECT_FALSE(game.driver->IsShown("LevelScreen/Wallet/Money"));

    // Hiding and showing runs the decision again, now with 1040 coins.
    UIManager::Instance->LevelScreen->Hide();
    UIManager::Instance->LevelScreen->Show();
    EXPECT_TRUE(game.driver->IsShown("LevelScreen/Wallet/Money"));
}

TEST(LevelScreenTest, FifteenCategoryTilesWithPictureAndName)
{
    TestGame game;
    StartAtCategoryScreen(game);
    EXPECT_EQ(game.driver->At("LevelScreen/Categories").ChildCount(), 15);
    // Stops at 14 because the catalogue returns an empty name for 15, which is checked on its own
    // below.
    for (int number = 1; number <= 14; ++number) {
        const std::string tile = "LevelScreen/Categories/" + std::to_string(number);
        EXPECT_EQ(game.driver->TextOf(tile + "/Name"), Database::GetName(number));
        EXPECT_EQ(game.driver->At(tile + "/Picture").Get<ui::Image>()->sprite,
                  "ui/SubLevelScreen/" + std::to_string(number) + ".png");
    }
    // The catalogue has no name for the fifteenth; the screen gives it one.
    EXPECT_EQ(Database::GetName(15), "");
    EXPECT_EQ(game.driver->TextOf("LevelScreen/Categories/15/Name"), "Activity");
}

TEST(LevelScreenTest, EachTileOpensItsCategoryByZeroBasedIndex)
{
    TestGame game;
    StartAtCategoryScreen(game);
    // The first, a middle and the last tile. Tile 9 must set index 8 and still show picture 9.png
    // in the level list.
    for (int number : {1, 9, 15}) {
        SCOPED_TRACE(number);
        game.driver->Tap("LevelScreen/Categories/" + std::to_string(number));
        game.driver->Advance(0.5);
        EXPECT_EQ(SubLevelScreen::selectMainLevel, number - 1);
        EXPECT_EQ(game.driver->At(Row(1, "logo")).Get<ui::Image>()->sprite,
                  "ui/SubLevelScreen/" + std::to_string(number) + ".png");
        // Goes back so that the next tile can be tapped; half a second lets the change of screens
        // finish.
        game.driver->Tap("SubLevelScreen/Back");
        game.driver->Advance(0.5);
    }
}

TEST(LevelScreenTest, MoneyDisplayShowsTheRegionsIcon)
{
    for (bool indian : {false, true}) {
        SCOPED_TRACE(indian ? "rupees" : "dollars");
        TestGame game;
        // The answer about the country is scripted before the game starts, so it is ready whenever
        // the game asks for it.
        game.platform.http.On(
            "GET", "http://geo.test/json",
            headless::ScriptedHttpClient::Ok(indian ? R"({"country":"India"})" : R"({"country":"Canada"})"));
        game.StartAtMainScreen();
        // Two frames pass between the start and the opening of the money display, which needs the
        // region by then.
        game.driver->Step();
        game.driver->Step();
        DatabaseEntity::set_doller(12.5f);
        // Emptied here so that the True or False looked for below was logged after this point and
        // not during start-up.
        engine::Log::Clear();
        TapStart(game);
        EXPECT_EQ(game.driver->At("LevelScreen/Wallet/Money/Icon").Get<ui::Image>()->sprite,
                  indian ? "ui/rupee.png" : "ui/dollar.png");
        EXPECT_EQ(game.driver->TextOf("LevelScreen/Wallet/Money/Text"), "12.5");
        EXPECT_TRUE(engine::Log::Contains(indian ? "True" : "False"));
    }
}

TEST(LevelScreenTest, MoneyIsWrittenInGeneralNumberFormat)
{
    // Whole amounts carry no decimal point, 0.1f does not show its float rounding error, and seven
    // digits are written out without an exponent.
    const std::pair<float, const char*> cases[] = {
        {0, "0"}, {10, "10"}, {2.5f, "2.5"}, {0.1f, "0.1"}, {1234567, "1234567"}, {-3, "-3"},
    };
    for (const auto& [money, text] : cases) EXPECT_EQ(Doller::Format(money), text) << text;
}

}  // namespace
