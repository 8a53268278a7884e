/*
 * Runs two launches of the game against one loopback server to check that a record survives the
 * trip out and back. The first launch finds nothing stored, uploads its defaults, then changes and
 * saves the record; the second must end up with the same fields.
 */
#include <gtest/gtest.h>

#include "data/database_entity.h"
#include "game/cloud_save.h"
#include "loopback_game_server.h"
#include "platform/engine/log.h"
#include "server_backed_game.h"
#include "startup_helpers.h"

namespace {

using startup_test::CountLines;
using startup_test::StoreRecord;

TEST(CloudSaveServerTest, ASecondLaunchPlaysTheRecordTheFirstOneStored)
{
    LoopbackGameServer server;
    nlohmann::json stored;
    {
        ServerBackedGame first(server.BaseUrl());
        first.game.Start();
        ASSERT_TRUE(first.PlayUntil([] { return CountLines("Upload Sucessfull") == 1; }));
        EXPECT_TRUE(engine::Log::Contains("Is Null"));
        ASSERT_TRUE(first.PlayUntil([&] { return first.game.driver->IsShown("MainScreen"); }));

        DatabaseEntity::set_coin(4321);
        DatabaseEntity::Set_CompleteLevelValue(2, 0, 3);
        CloudSave::PostAllData();
        ASSERT_TRUE(first.PlayUntil([] { return CountLines("Upload Sucessfull") == 2; }));
        // Kept outside this scope, because the first game is torn down before the second one
        // loads.
        stored = StoreRecord();
    }
    {
        ServerBackedGame second(server.BaseUrl());
        second.game.Start();
        ASSERT_TRUE(second.PlayUntil([] { return DatabaseEntity::coin() == 4321; }));
        EXPECT_FALSE(engine::Log::Contains("Is Null"));
        nlohmann::json loaded = StoreRecord();
        for (const auto& [key, value] : stored.items()) EXPECT_EQ(loaded[key], value) << key;
        // The loop sees only keys that were stored; equal sizes also rule out extra ones in the
        // loaded record.
        EXPECT_EQ(loaded.size(), stored.size());
    }
}

}  // namespace
