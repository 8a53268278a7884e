#pragma once

#include <gtest/gtest.h>

#include <string>

#include "ads/ad_service.h"
#include "data/record/record_json.h"
#include "game/ui_manager.h"
#include "test_game.h"

namespace screens_test {

// From the main screen to the category screen, as a player gets there.
inline void TapStart(TestGame& game)
{
    game.driver->Tap("MainScreen/Start");
    game.driver->Advance(UIManager::animDuration);
}

inline void StartAtCategoryScreen(TestGame& game, const std::string& storedRecord = "null")
{
    game.StartAtMainScreen(storedRecord);
    TapStart(game);
}

// Counts the interstitial requests raised from now on.
inline int& CountInterstitials()
{
    static int count;
    count = 0;
    AdService::ShowInterstitialAction.Subscribe([] { ++count; });
    return count;
}

inline int PutCount(const TestGame& game) { return game.platform.http.CountRequests("PUT", game.DocumentUrl()); }

// Closes an overlay over the category screen with its button and returns the record that its
// closing saved; a test failure when it saved nothing.
inline DBEntity RecordSavedOnClosing(TestGame& game, const std::string& closeButton)
{
    game.driver->Advance(1);
    const int puts = PutCount(game);
    game.driver->Tap(closeButton);
    game.driver->Advance(UIManager::animDuration);
    EXPECT_TRUE(game.driver->IsShown("LevelScreen"));
    game.driver->Advance(1);
    EXPECT_GT(PutCount(game), puts);
    DBEntity saved;
    std::string error;
    EXPECT_TRUE(RecordJson::Read(game.platform.http.Requests().back().body, saved, error)) << error;
    return saved;
}

inline std::string LastEffect(const TestGame& game) { return game.platform.audio.CurrentEffect(); }

inline std::string Row(int number, const std::string& part = "")
{
    std::string path = "SubLevelScreen/List/" + std::to_string(number);
    return part.empty() ? path : path + "/" + part;
}

}  // namespace screens_test
