/*
 * Starts the whole game and checks which screens show at launch, then checks that the class-level
 * pointers are null again once the game object is gone.
 */
#include <gtest/gtest.h>

#include "data/database_entity.h"
#include "game/ui_manager.h"
#include "test_game.h"

namespace {

TEST(SceneTest, EveryScreenExistsAndOnlyTheLoadingScreenShowsAtStart)
{
    TestGame game;
    game.Start();
    ASSERT_NE(UIManager::Instance, nullptr);
    ASSERT_NE(DatabaseEntity::_THIS, nullptr);
    EXPECT_TRUE(game.driver->IsShown("LoadingScreen"));
    for (const char* hidden :
         {"MainScreen", "LevelScreen", "SubLevelScreen", "StoreScreen", "ScratchScreen", "ChestScreen", "AchiveScreen",
          "SettingScreen", "PlayArea", "CompleteScreeen", "EnergyScreeen", "RedeemScreen"}) {
        EXPECT_FALSE(game.driver->IsShown(hidden)) << hidden;
    }
    EXPECT_EQ(UIManager::Instance->PlayArea, &game.driver->At("PlayArea"));
}

TEST(SceneTest, ClassLevelStateGoesWithTheScene)
{
    {
        // The inner block ends the game's life before the checks, so its teardown has to clear
        // both pointers.
        TestGame game;
        game.Start();
    }
    EXPECT_EQ(UIManager::Instance, nullptr);
    EXPECT_EQ(DatabaseEntity::_THIS, nullptr);
}

}  // namespace
