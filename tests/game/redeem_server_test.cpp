#include <gtest/gtest.h>

#include "economy/redeem_screen.h"
#include "loopback_game_server.h"
#include "redeem_helpers.h"
#include "server_backed_game.h"
#include "startup_helpers.h"

namespace {

using namespace redeem_test;
using startup_test::CountLines;

// The headless game with every address on the server.
class Player : public ServerBackedGame {
public:
    explicit Player(const std::string& baseUrl) : ServerBackedGame(baseUrl) { game.Start(); }
    // Shows the redeem screen and waits until the balance it saved is stored.
    bool OpenRedeemAndSave()
    {
        const int uploads = CountLines("Upload Sucessfull");
        RedeemScreen::Open();
        return PlayUntil([&] { return CountLines("Upload Sucessfull") > uploads; });
    }
    bool Redeem(int card)
    {
        ChooseGift(game, card);
        SendMobile(game, "+919876543210");
        return PlayUntil([&] { return !game.driver->IsShown("RedeemScreen/WaitScreen"); });
    }
};

TEST(RedeemServerTest, ConvertedMoneyIsRedeemedOnceAndASecondRequestWaitsForTheFirst)
{
    LoopbackGameServer server;
    Player player(server.BaseUrl());
    ASSERT_TRUE(player.PlayUntil(
        [&] { return CountLines("Upload Sucessfull") == 1 && player.game.driver->IsShown("MainScreen"); }));

    // $2 for 10000 coins, stored before the card is asked for.
    DatabaseEntity::set_coin(10000);
    ASSERT_TRUE(player.OpenRedeemAndSave());
    const int uploads = CountLines("Upload Sucessfull");
    player.game.driver->Tap(CoinRow(1, "Convert"));
    ASSERT_TRUE(player.PlayUntil([&] { return CountLines("Upload Sucessfull") > uploads; }));
    ASSERT_FLOAT_EQ(DatabaseEntity::doller(), 2);

    ASSERT_TRUE(player.Redeem(1));
    EXPECT_FLOAT_EQ(DatabaseEntity::doller(), 0);
    EXPECT_FALSE(player.game.driver->IsShown("RedeemScreen"));
    EXPECT_EQ(player.game.platform.toast.shown.back(), RedeemScreen::AcceptedMessage);

    // The first request is still pending, so the server turns the next one down.
    DatabaseEntity::set_doller(5);
    ASSERT_TRUE(player.OpenRedeemAndSave());
    ASSERT_TRUE(player.Redeem(0));
    EXPECT_FLOAT_EQ(DatabaseEntity::doller(), 5);
    EXPECT_TRUE(player.game.driver->IsShown("RedeemScreen/RedeemPopUp"));
    EXPECT_EQ(player.game.platform.toast.shown.back(), RedeemScreen::RefusedMessage);
}

}  // namespace
