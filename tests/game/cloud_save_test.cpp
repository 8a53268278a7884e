/*
 * Checks when the cloud save loads, uploads, waits or refuses, against a scripted HTTP client.
 * Answers are set per method and URL, and Hold keeps requests unanswered so that a test can act
 * while one is in flight. The rule behind many of these cases is that nothing is uploaded until a
 * load has settled what the store holds, so a stored record is not overwritten by defaults. After
 * that, saves go out one at a time and those waiting are merged.
 */
#include <gtest/gtest.h>

#include "data/database_entity.h"
#include "game/cloud_save.h"
#include "platform/engine/log.h"
#include "startup_helpers.h"

namespace {

using headless::ScriptedHttpClient;
using startup_test::LineIndex;
using startup_test::PutBodies;
using startup_test::StoredRecord;
using startup_test::StoreRecord;

// Steps frames until the cloud load has been sent (connectivity is found about 1 s in).
void StepUntilLoadIsSent(TestGame& game)
{
    // The limit of 300 frames turns a load that is never sent into a failure instead of an endless
    // loop. The assertion below ends only this helper, not the calling test.
    for (int i = 0; i < 300 && game.platform.http.CountRequests("GET", game.DocumentUrl()) == 0; ++i) {
        game.driver->Step();
    }
    ASSERT_EQ(game.platform.http.CountRequests("GET", game.DocumentUrl()), 1);
}

// Lets exactly the requests now waiting be answered, then holds the rest again.
void AnswerWaitingRequests(TestGame& game)
{
    // The hold is lifted for a single frame and set again, so a test can look at the state between
    // one round of answers and the next.
    game.platform.http.Hold(false);
    game.driver->Step();
    game.platform.http.Hold(true);
}

TEST(CloudSaveTest, FirstLaunchStoresTheDefaultRecordAfterTheStoreAnswersNull)
{
    TestGame game;
    game.StartAtMainScreen("null");

    int retrive = LineIndex("Retrive Start");
    int isNull = LineIndex("Is Null");
    int uploaded = LineIndex("Upload Sucessfull");
    // Once the first index is known to be valid, the two comparisons after it prove both the order
    // and the presence of the other lines.
    ASSERT_GE(retrive, 0);
    EXPECT_GT(isNull, retrive);
    EXPECT_GT(uploaded, isNull);

    auto bodies = PutBodies(game);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(bodies[0]), StoreRecord());
    EXPECT_EQ(DatabaseEntity::coin(), game.data.defaultRecord.Coin);
    EXPECT_EQ(game.platform.http.Requests().front().url, std::string(TestGame::kCloud) + "test-device.json");
}

TEST(CloudSaveTest, SecondLaunchPlaysTheStoredRecordFieldForField)
{
    std::string stored = StoredRecord([](nlohmann::json& record) {
        record["Coin"] = 777;
        record["TimeValue"] = 42;
        record["Doller"] = 1.5;
        // A change deep inside the record shows that nested level data is loaded too, not just the
        // top-level fields.
        record["NoOfSubLevel"][3]["CompleteLevel"][0] = 5;
    });
    TestGame game;
    game.StartAtMainScreen(stored);

    EXPECT_EQ(StoreRecord(), nlohmann::json::parse(stored));
    EXPECT_EQ(DatabaseEntity::coin(), 777);
    EXPECT_FALSE(engine::Log::Contains("Is Null"));
}

TEST(CloudSaveTest, AStoredDocumentThatIsNotARecordIsNeitherPlayedNorOverwritten)
{
    // Three ways to be unusable: text that does not parse, a field of the wrong type, and valid
    // JSON of the wrong shape.
    for (const char* stored : {"{not json", "{\"Coin\":\"lots\"}", "[1,2,3]"}) {
        SCOPED_TRACE(stored);
        TestGame game;
        game.StartAtMainScreen(stored);
        EXPECT_EQ(DatabaseEntity::coin(), game.data.defaultRecord.Coin);
        EXPECT_TRUE(engine::Log::ErrorContains("The stored record is not valid"));

        // Even an explicit save is refused here: it logs an upload error and sends no PUT.
        CloudSave::PostAllData();
        game.driver->Advance(1);
        EXPECT_EQ(game.platform.http.CountRequests("PUT", ""), 0);
        EXPECT_TRUE(engine::Log::ErrorContains("Upload Error : "));
    }
}

TEST(CloudSaveTest, SavesAskedForDuringTheLoadWaitAndGoOutOnceWithTheLoadedRecord)
{
    std::string stored = StoredRecord([](nlohmann::json& record) { record["Coin"] = 321; });
    TestGame game;
    game.platform.http.On("GET", game.DocumentUrl(), ScriptedHttpClient::Ok(stored));
    game.platform.http.On("PUT", game.DocumentUrl(), ScriptedHttpClient::Ok("{}"));
    // Held before Start, so the load is sure to be still unanswered when the saves are asked for.
    game.platform.http.Hold(true);
    game.Start();
    StepUntilLoadIsSent(game);

    // This value is lost on purpose: the loaded record replaces it, and the one upload carries 321
    // instead of 5.
    DatabaseEntity::set_coin(5);
    CloudSave::PostAllData();
    CloudSave::PostAllData();
    game.driver->Advance(1);
    EXPECT_EQ(game.platform.http.CountRequests("PUT", ""), 0);

    AnswerWaitingRequests(game);
    auto bodies = PutBodies(game);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(bodies[0])["Coin"], 321);
}

TEST(CloudSaveTest, SavesGoOutInOrderOneAtATimeAndThoseWaitingAreMerged)
{
    TestGame game;
    game.StartAtMainScreen("null");
    game.platform.http.Hold(true);
    auto saves = [&game] { return PutBodies(game).size(); };
    ASSERT_EQ(saves(), 1u);  // the first launch's

    DatabaseEntity::set_coin(1);
    CloudSave::PostAllData();
    DatabaseEntity::set_coin(2);
    CloudSave::PostAllData();
    DatabaseEntity::set_coin(3);
    CloudSave::PostAllData();
    game.driver->Advance(1);
    // Of three saves only the first is in flight, which with the first launch's makes 2. Its
    // answer releases a single merged one, making 3, and the next answer releases nothing.
    EXPECT_EQ(saves(), 2u);

    AnswerWaitingRequests(game);
    EXPECT_EQ(saves(), 3u);
    AnswerWaitingRequests(game);
    game.driver->Advance(1);
    EXPECT_EQ(saves(), 3u);

    auto bodies = PutBodies(game);
    // The coins were already 3 before a frame ran, so a body of 1 shows that the record is
    // captured when the save is asked for.
    EXPECT_EQ(nlohmann::json::parse(bodies[1])["Coin"], 1);
    EXPECT_EQ(nlohmann::json::parse(bodies[2])["Coin"], 3);  // 2 and 3 waited together
}

TEST(CloudSaveTest, AFailedLoadIsTriedAgainOnALaterSaveAndHeldSavesThenGoOut)
{
    std::string stored = StoredRecord([](nlohmann::json& record) { record["Coin"] = 654; });
    TestGame game;
    game.platform.http.On("GET", game.DocumentUrl(), ScriptedHttpClient::NetworkError("no route to host"));
    game.platform.http.On("PUT", game.DocumentUrl(), ScriptedHttpClient::Ok("{}"));
    game.Start();
    // Long enough for the load to fail and for the game to reach the main screen without it.
    game.driver->Advance(4);
    ASSERT_TRUE(game.driver->IsShown("MainScreen"));
    EXPECT_TRUE(engine::Log::ErrorContains("no route to host"));

    // Too soon after the failed load: no new try, and nothing may overwrite the stored record.
    CloudSave::PostAllData();
    game.driver->Advance(1);
    EXPECT_EQ(game.platform.http.CountRequests("GET", game.DocumentUrl()), 1);
    EXPECT_EQ(game.platform.http.CountRequests("PUT", ""), 0);

    game.platform.http.On("GET", game.DocumentUrl(), ScriptedHttpClient::Ok(stored));
    // Once the retry time has passed, the load goes out a second time. Its record replaces the one
    // in play, and the save held back earlier leaves with 654.
    game.driver->Advance(CloudSave::LoadRetrySeconds);
    CloudSave::PostAllData();
    game.driver->Advance(1);

    EXPECT_EQ(game.platform.http.CountRequests("GET", game.DocumentUrl()), 2);
    EXPECT_EQ(DatabaseEntity::coin(), 654);
    auto bodies = PutBodies(game);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(bodies[0])["Coin"], 654);
}

TEST(CloudSaveTest, WithTheNetworkOffSavesLogAnErrorAndTheNextOneAfterStoresTheCurrentRecord)
{
    TestGame game;
    game.StartAtMainScreen("null");
    game.platform.http.On("PUT", game.DocumentUrl(), ScriptedHttpClient::NetworkError("network is down"));
    DatabaseEntity::set_coin(11);
    CloudSave::PostAllData();
    // Half a second is shorter than the 1 s wait before an automatic retry, so the next upload is
    // the one asked for below.
    game.driver->Advance(0.5);
    EXPECT_TRUE(engine::Log::ErrorContains("network is down"));

    game.platform.http.On("PUT", game.DocumentUrl(), ScriptedHttpClient::Ok("{}"));
    DatabaseEntity::set_coin(12);
    CloudSave::PostAllData();
    game.driver->Advance(0.5);
    auto bodies = PutBodies(game);
    // The first launch's upload, the failed one with 11 and the stored one with 12. Only the first
    // and last succeeded, hence 2 success lines.
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(bodies[2])["Coin"], 12);
    EXPECT_EQ(startup_test::CountLines("Upload Sucessfull"), 2);
}

TEST(CloudSaveTest, AServerErrorOnSaveIsLoggedWithItsStatus)
{
    TestGame game;
    game.StartAtMainScreen("null");
    game.platform.http.On("PUT", game.DocumentUrl(), ScriptedHttpClient::Status(503));
    CloudSave::PostAllData();
    game.driver->Advance(0.5);
    EXPECT_TRUE(engine::Log::ErrorContains("503"));
    // The one success line is from the first launch; the refused save must not add another.
    EXPECT_EQ(startup_test::CountLines("Upload Sucessfull"), 1);
}

TEST(CloudSaveTest, SavingWithoutACloudSaveLogsAnUploadError)
{
    // The log is shared by all tests in the process, so an upload error left by an earlier one
    // could satisfy the check. No game is built here, which leaves the static call without a cloud
    // save to work with.
    engine::Log::Clear();
    CloudSave::PostAllData();
    EXPECT_TRUE(engine::Log::ErrorContains("Upload Error : "));
}

}  // namespace
