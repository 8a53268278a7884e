#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "data/database_entity.h"
#include "platform/engine/log.h"
#include "platform/sdl/curl_http_client.h"
#include "platform/sdl/curl_transfers.h"
#include "startup/cloud_save.h"
#include "startup/game_config.h"
#include "startup_helpers.h"
#include "trivexa/embedded_server.h"

namespace {

using startup_test::CountLines;
using startup_test::StoreRecord;

// The game server on a free loopback port, keeping its documents in a fresh folder.
class GameServer {
public:
    GameServer()
    {
        folder_ = std::filesystem::temp_directory_path() /
                  ("trivexa-cloud-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(folder_);
        trivexa::EmbeddedServer::Options options;
        options.data_dir = folder_.string();
        options.content_dir = std::string(TRIVEXA_SOURCE_DIR) + "/content";
        options.redeem_settings = std::string(TRIVEXA_SOURCE_DIR) + "/assets/redeem_settings.json";
        std::string error;
        if (server_.Start(options, error) == 0) throw std::runtime_error(error);
    }
    ~GameServer()
    {
        server_.Stop();
        std::filesystem::remove_all(folder_);
    }
    std::string BaseUrl() const { return server_.BaseUrl(); }

private:
    std::filesystem::path folder_;
    trivexa::EmbeddedServer server_;
};

// One launch of the headless game whose cloud and geolocation requests go to the server.
class Launch {
public:
    explicit Launch(const std::string& baseUrl)
    {
        game.platform.Services().http = &http_;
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

    TestGame game;

private:
    sdl::CurlTransfers transfers_;
    sdl::CurlHttpClient http_{transfers_};
};

TEST(CloudSaveServerTest, ASecondLaunchPlaysTheRecordTheFirstOneStored)
{
    GameServer server;
    nlohmann::json stored;
    {
        Launch first(server.BaseUrl());
        ASSERT_TRUE(first.PlayUntil([] { return CountLines("Upload Sucessfull") == 1; }));
        EXPECT_TRUE(engine::Log::Contains("Is Null"));
        ASSERT_TRUE(first.PlayUntil([&] { return first.game.driver->IsShown("MainScreen"); }));

        DatabaseEntity::set_coin(4321);
        DatabaseEntity::Set_CompleteLevelValue(2, 0, 3);
        CloudSave::PostAllData();
        ASSERT_TRUE(first.PlayUntil([] { return CountLines("Upload Sucessfull") == 2; }));
        stored = StoreRecord();
    }
    {
        Launch second(server.BaseUrl());
        ASSERT_TRUE(second.PlayUntil([] { return DatabaseEntity::coin() == 4321; }));
        EXPECT_FALSE(engine::Log::Contains("Is Null"));
        nlohmann::json loaded = StoreRecord();
        for (const auto& [key, value] : stored.items()) EXPECT_EQ(loaded[key], value) << key;
        EXPECT_EQ(loaded.size(), stored.size());
    }
}

} // namespace
