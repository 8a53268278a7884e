/*
 * Drives the headless game to the redeem screen and through its gift flow, so the tests start from
 * the same place. OpenRedeemScreen comes first, then ChooseGift leads to the mobile pop-up, and
 * SendMobile submits the number there. The row builders turn an index from 0 into a node path.
 */
#pragma once

#include <string>

#include "data/database_entity.h"
#include "screens_helpers.h"

namespace redeem_test {

using headless::ScriptedHttpClient;

constexpr const char* kRedeemUrl = "http://game.test/Games_and_Apps/trivexa/database.php";
constexpr const char* kMobileField = "RedeemScreen/MobilePopUp/Card/MobileNo";

inline std::string CoinRow(int k, const std::string& part)
{
    return "RedeemScreen/Content/CoinRedeem/Row" + std::to_string(k) + "/" + part;
}

inline std::string GiftRow(int k, const std::string& part)
{
    return "RedeemScreen/Content/MoneyRedeem/Row" + std::to_string(k) + "/" + part;
}

// To the category screen in the given region, then through the shop to the redeem screen.
inline void OpenRedeemScreen(TestGame& game, bool indian)
{
    // Scripted before the start-up below, so that the region's answer is ready when it is asked
    // for.
    game.platform.http.On("GET", TestGame::kGeo,
                          ScriptedHttpClient::Ok(indian ? R"({"country":"India"})" : R"({"country":"Canada"})"));
    screens_test::StartAtCategoryScreen(game);
    game.driver->Tap("LevelScreen/Shop");
    game.driver->Advance(UIManager::animDuration);
    game.driver->Tap("StoreScreen/Content/Card/Redeem/Open");
    game.driver->Step();
}

// From the gift panel through the card's pop-up to the mobile pop-up.
inline void ChooseGift(TestGame& game, int k)
{
    game.driver->Tap("RedeemScreen/Content/Tabs/MoneyTab");
    game.driver->Step();
    game.driver->Tap(GiftRow(k, "Redeem"));
    game.driver->Step();
    game.driver->Tap("RedeemScreen/RedeemPopUp/Card/Redeem");
    game.driver->Step();
}

// Ends without a step, so the caller can look at the moment of the tap or step on to let the
// request go out.
inline void SendMobile(TestGame& game, const std::string& mobile)
{
    game.driver->Type(kMobileField, mobile);
    game.driver->Tap("RedeemScreen/MobilePopUp/Card/Done");
}

inline int PostCount(const TestGame& game) { return game.platform.http.CountRequests("POST", kRedeemUrl); }

}  // namespace redeem_test
