#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "economy/redeem_screen.h"
#include "platform/sdl/curl_http_client.h"
#include "platform/sdl/curl_transfers.h"
#include "redeem_helpers.h"
#include "startup/game_config.h"
#include "startup_helpers.h"
#include "trivexa/embedded_server.h"

namespace {

using namespace redeem_test;
using startup_test::CountLines;

// The game server on a free loopback port with the shipped gift cards, its ledger in a fresh folder.
class RedeemServer {
public:
    RedeemServer()
    {
        folder_ = std::filesystem::temp_directory_path() /
                  ("trivexa-redeem-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(folder_);
        trivexa::EmbeddedServer::Options options;
        options.data_dir = folder_.string();
        options.content_dir = std::string(TRIVEXA_SOURCE_DIR) + "/content";
        options.redeem_settings = std::string(TRIVEXA_SOURCE_DIR) + "/assets/redeem_settings.json";
        std::string error;
        if (server_.Start(options, error) == 0) throw std::runtime_error(error);
    }
    ~RedeemServer()
    {
        server_.Stop();
        std::filesystem::remove_all(folder_);
    }
    std::string BaseUrl() const { return server_.BaseUrl(); }

private:
    std::filesystem::path folder_;
    trivexa::EmbeddedServer server_;
};

// The headless game with every address on the server.
class Player {
public:
    explicit Player(const std::string& baseUrl)
    {
        game.platform.Services().http = &http_;
        GameConfig::Current().serverUrl = baseUrl;
        GameConfig::Current().cloudUrl = baseUrl + "/players/";
        GameConfig::Current().geoUrl = baseUrl + "/geo";
        game.Start();
    }
    // Plays frames until `done`, for at most ten seconds of real time.
    bool PlayUntil(const std::function<bool()>& done)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < end) {
            game.driver->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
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

    TestGame game;

private:
    sdl::CurlTransfers transfers_;
    sdl::CurlHttpClient http_{transfers_};
};

TEST(RedeemServerTest, ConvertedMoneyIsRedeemedOnceAndASecondRequestWaitsForTheFirst)
{
    RedeemServer server;
    Player player(server.BaseUrl());
    ASSERT_TRUE(player.PlayUntil([&] {
        return CountLines("Upload Sucessfull") == 1 && player.game.driver->IsShown("MainScreen");
    }));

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

} // namespace
