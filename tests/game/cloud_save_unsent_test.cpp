/*
 * Checks what happens to a record that could not be uploaded: it is retried with growing waits,
 * marked on screen, and kept in a file for the next launch. The retry tests count PUT requests
 * while simulated time moves past each expected moment. The unsent tests place such a file before
 * starting a game, then check whether it is sent or rejected. A kept record carries a ledger
 * entry, which lets the server answer with the balance changes made since.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "data/database_entity.h"
#include "game/cloud_save.h"
#include "platform/engine/log.h"
#include "startup_helpers.h"

namespace {

using headless::ScriptedHttpClient;
using startup_test::PutBodies;
using startup_test::StoredRecord;

std::string UnsentPath(TestGame& game)
{
    return game.platform.files.PersistentDataPath() + "/" + CloudSave::UnsentFileName;
}

// Counts exact matches, so that a message repeated at each retry would be noticed.
int ToastsSaying(TestGame& game, const std::string& text)
{
    const auto& shown = game.platform.toast.shown;
    return static_cast<int>(std::count(shown.begin(), shown.end(), text));
}

// Builds a server reply that carries, as header text, its latest ledger entry and the money to add
// to the balance; a negative amount is a debit.
services::HttpResponse Answer(long status, std::string entry, std::string added)
{
    services::HttpResponse response = ScriptedHttpClient::Status(status);
    response.headers = {{"Trivexa-Ledger", std::move(entry)}, {"Trivexa-Money-Added", std::move(added)}};
    return response;
}

TEST(CloudSaveRetryTest, AFailedSaveIsRetriedOnItsOwnWithBackoffUntilStoredAndTheMarkerFollows)
{
    TestGame game;
    game.StartAtMainScreen("null");
    EXPECT_FALSE(game.driver->IsShown("NotSaved"));
    game.platform.http.On("PUT", game.DocumentUrl(), ScriptedHttpClient::Status(500));
    DatabaseEntity::set_coin(110);
    CloudSave::PostAllData();
    game.driver->Advance(0.1);
    // Read as a starting point, since the first launch's upload is in the count too.
    int tries = static_cast<int>(PutBodies(game).size());
    EXPECT_TRUE(game.driver->IsShown("NotSaved"));
    EXPECT_EQ(ToastsSaying(game, CloudSave::NotSavedMessage), 1);

    // Tries 1, 2, 4 and 8 s after each failure, one at a time, nothing asked for meanwhile:
    // at 1, 3, 7 and 15 s after the first.
    double now = 0.1;
    for (double at : {1.0, 3.0, 7.0, 15.0}) {
        // Stops 0.15 s before the expected try, then 0.3 s later is 0.15 s past it. For the try at
        // 1 s the checks fall at 0.85 and 1.15 s, for the one at 3 s at 2.85 and 3.15 s.
        game.driver->Advance(at - 0.15 - now);
        EXPECT_EQ(static_cast<int>(PutBodies(game).size()), tries) << "too early for the try at " << at << " s";
        game.driver->Advance(0.3);
        now = at + 0.15;
        EXPECT_EQ(static_cast<int>(PutBodies(game).size()), ++tries) << at;
        EXPECT_EQ(game.platform.http.PendingCount(), 0);
    }
    EXPECT_EQ(ToastsSaying(game, CloudSave::NotSavedMessage), 1) << "one toast when it starts";

    game.platform.http.On("PUT", game.DocumentUrl(), ScriptedHttpClient::Ok(""));
    // The last failure was at 15 s, so the next try is due at 31 s, and the clock goes to 31.2.
    game.driver->Advance(31.2 - now);  // the try 16 s after the last failure
    EXPECT_EQ(nlohmann::json::parse(PutBodies(game).back())["Coin"], 110);
    EXPECT_FALSE(game.driver->IsShown("NotSaved"));
    EXPECT_FALSE(game.platform.files.Exists(UnsentPath(game))) << "stored: nothing kept unsent";

    // Stored means the waits start at 1 s again; the longest wait is 30 s.
    game.platform.http.On("PUT", game.DocumentUrl(), ScriptedHttpClient::NetworkError());
    CloudSave::PostAllData();
    game.driver->Advance(0.1);
    tries = static_cast<int>(PutBodies(game).size());
    game.driver->Advance(1.1);
    EXPECT_EQ(static_cast<int>(PutBodies(game).size()), tries + 1);
    // Tries after this failure fall at 1, 3, 7, 15, 31 and 61 s. The clock now stands at 61.7 s,
    // so six are done; with a wait of 32 s instead of 30 the sixth would come only at 63 s.
    game.driver->Advance(2 + 4 + 8 + 16 + 30 + 0.5);
    EXPECT_EQ(static_cast<int>(PutBodies(game).size()), tries + 6);
    // The next wait is 30 s again, putting the seventh try at 91 s: 90.7 s is just too early, and
    // 91.9 s is past it.
    game.driver->Advance(29);
    EXPECT_EQ(static_cast<int>(PutBodies(game).size()), tries + 6);
    game.driver->Advance(1.2);
    EXPECT_EQ(static_cast<int>(PutBodies(game).size()), tries + 7);
}

TEST(CloudSaveRetryTest, AFailedLoadShowsTheMarker)
{
    TestGame game;
    game.platform.http.On("GET", game.DocumentUrl(), ScriptedHttpClient::Status(503));
    game.Start();
    game.driver->Advance(4);
    EXPECT_TRUE(game.driver->IsShown("NotSaved"));
    EXPECT_EQ(ToastsSaying(game, CloudSave::NotSavedMessage), 1);
}

// The record a launch kept unsent wins over the stored one, and goes out with the ledger entry
// it holds so the server can add its own balance changes since.
TEST(CloudSaveUnsentTest, ARecordKeptUnsentIsSentAtTheNextLaunchInPlaceOfTheStoredOne)
{
    std::string stored = StoredRecord([](nlohmann::json& record) { record["Coin"] = 100; });
    std::string kept;
    {
        TestGame first;
        first.platform.http.On("GET", first.DocumentUrl(), ScriptedHttpClient::Ok(stored));
        first.platform.http.On("PUT", first.DocumentUrl(), ScriptedHttpClient::Status(500));
        first.Start();
        first.driver->Advance(4);
        DatabaseEntity::set_coin(110);
        DatabaseEntity::set_doller(3);
        CloudSave::PostAllData();
        first.driver->Advance(3);
        // Read while the first game still exists, because the file is reached through its
        // platform. A missing file becomes an empty string, which the assertion after the block
        // reports.
        kept = first.platform.files.ReadFile(UnsentPath(first)).value_or("");
    }
    ASSERT_FALSE(kept.empty());

    TestGame second;
    // In place before Start, so that the second launch finds it as its own leftover.
    second.platform.files.WriteFile(UnsentPath(second), kept);
    second.platform.http.On("GET", second.DocumentUrl(), ScriptedHttpClient::Ok(stored));
    // The server took a $2 gift card off the stored record since (ledger entry 1).
    second.platform.http.On("PUT", second.DocumentUrl(), Answer(204, "1", "-2"));
    second.Start();
    second.driver->Advance(4);

    auto puts = second.platform.http.Requests();
    // Works on a copy of the request list, leaving only the uploads so that the first one's body
    // and headers can be checked.
    std::erase_if(puts, [](const headless::HttpRequest& r) { return r.method != "PUT"; });
    ASSERT_GE(puts.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(puts[0].body)["Coin"], 110);
    // Entry 0 is the last one the kept record knew of. It tells the server which changes are new
    // to this device, here the debit of entry 1.
    EXPECT_EQ(puts[0].headers, services::HttpHeaders({{"Trivexa-Ledger", "0"}}));
    EXPECT_EQ(DatabaseEntity::coin(), 110);
    // The kept balance of 3 plus the server's -2 gives 1, and the entry known here moves from 0 to
    // 1.
    EXPECT_FLOAT_EQ(DatabaseEntity::doller(), 1) << "the server's debit is taken in";
    EXPECT_EQ(CloudSave::_THIS->LedgerEntry(), 1);
    EXPECT_FALSE(second.platform.files.Exists(UnsentPath(second)));
    EXPECT_FALSE(second.driver->IsShown("NotSaved"));
}

TEST(CloudSaveUnsentTest, ADamagedOrForeignCopyIsReportedAndNeverLoaded)
{
    std::string stored = StoredRecord([](nlohmann::json& record) { record["Coin"] = 100; });
    const std::string foreignRecord = nlohmann::json::parse(stored).dump();
    struct Case {
        const char* name;
        std::string copy;
        const char* error;
    };
    const Case cases[] = {
        {"cut short", R"({"device":"x","ledger":0,"record":{"Coin":)", "damaged"},
        {"not a record", R"({"device":"DEVICE","ledger":0,"record":{"Coin":"many"}})", "damaged"},
        {"no ledger", R"({"device":"DEVICE","record":{}})", "damaged"},
        {"another device", R"({"device":"someone-else","ledger":0,"record":)" + foreignRecord + "}", "belongs to"},
    };
    for (const Case& c : cases) {
        TestGame game;
        std::string copy = c.copy;
        // Puts this device's own identifier into the copies marked DEVICE, so they are rejected
        // for their content and not for belonging elsewhere. The other two copies lack the marker
        // and stay as written.
        auto at = copy.find("DEVICE");
        if (at != std::string::npos) copy.replace(at, 6, game.platform.device.identifier);
        game.platform.files.WriteFile(UnsentPath(game), copy);
        game.StartAtMainScreen(stored);
        game.driver->Advance(1);
        EXPECT_EQ(DatabaseEntity::coin(), 100) << c.name;
        EXPECT_TRUE(engine::Log::ErrorContains(c.error)) << c.name;
        // A rejected copy must not be uploaded over the stored record either.
        EXPECT_EQ(game.platform.http.CountRequests("PUT", ""), 0) << c.name;
    }
}

}  // namespace
