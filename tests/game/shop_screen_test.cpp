/*
 * Opens the shop over the category screen and checks that pressing Close twice hides and saves
 * once, and that its offers open their screens on top of it.
 */
#include <gtest/gtest.h>

#include "data/database_entity.h"
#include "screens_helpers.h"

namespace {

using namespace screens_test;

void OpenShop(TestGame& game)
{
    StartAtCategoryScreen(game);
    game.driver->Tap("LevelScreen/Shop");
    game.driver->Advance(UIManager::animDuration);
}

TEST(ShopScreenTest, TwoClosePressesWithinTheWaitHideOnceAndSaveOnce)
{
    TestGame game;
    OpenShop(game);
    const int saves = PutCount(game);

    game.driver->Tap("StoreScreen/Content/Card/Close");
    EXPECT_EQ(LastEffect(game), "sounds/click.wav");
    game.driver->Advance(0.2);
    game.driver->Tap("StoreScreen/Content/Card/Close");
    // With a wait of 0.5 this is 0.29, so 0.49 has passed since the first press. The last 0.01
    // completes that wait, which the second press did not extend.
    game.driver->Advance(UIManager::animDuration - 0.2 - 0.01);
    EXPECT_TRUE(game.driver->IsShown("StoreScreen"));

    game.driver->Advance(0.01);
    EXPECT_FALSE(game.driver->IsShown("StoreScreen"));
    EXPECT_TRUE(game.driver->IsShown("LevelScreen"));
    // The second press's wait would end within this time, so another save from it would be
    // counted.
    game.driver->Advance(1.0);
    EXPECT_EQ(PutCount(game), saves + 1);
}

TEST(ShopScreenTest, OffersOpenTheirScreensOverTheShop)
{
    const struct {
        const char* offer;
        const char* screen;
    } cases[] = {{"Redeem", "RedeemScreen"}, {"Chests", "ChestScreen"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offer);
        TestGame game;
        OpenShop(game);
        game.driver->Tap(std::string("StoreScreen/Content/Card/") + c.offer + "/Open");
        EXPECT_EQ(LastEffect(game), "sounds/click.wav");
        // No time is advanced after the tap, so an offer has to open its screen at once.
        EXPECT_TRUE(game.driver->IsShown(c.screen));
        EXPECT_TRUE(game.driver->IsShown("StoreScreen"));
    }
}

}  // namespace
