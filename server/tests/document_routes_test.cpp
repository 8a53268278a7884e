/*
 * Exercises the document routes over HTTP: storing and reading whole records, refusing bad ids and
 * bodies, the size limit, the shared secret and the configurable base path. The parameterized
 * tests run against both stores through the fixture's server and client, and some restart that
 * server with changed settings first. Refusals are mostly followed by a read, to show that the
 * stored record was left alone. The last test starts its own server on SQLite and locks the
 * database from a second connection, to see that a waiting commit doesn't block other requests.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <future>
#include <thread>

#include "raw_connection.h"
#include "test_server.h"

namespace {

using DocumentRoutesTest = ServerTest;

TEST_P(DocumentRoutesTest, UnknownDocumentIsNullThenPutReplacesItWhole)
{
    auto missing = client_->Get("/players/device-1.json");
    EXPECT_EQ(missing.result_int(), 200);
    EXPECT_EQ(missing.body(), "null");

    std::string first = Record(3, 100), second = Record(4.5f, 7);
    EXPECT_EQ(client_->Put("/players/device-1.json", first).result_int(), 204);
    // The second PUT has to replace the first rather than merge with it, so the read below must
    // return exactly these bytes.
    EXPECT_EQ(client_->Put("/players/device-1.json", second).result_int(), 204);
    auto stored = client_->Get("/players/device-1.json");
    EXPECT_EQ(stored.result_int(), 200);
    EXPECT_EQ(stored.body(), second);
    EXPECT_EQ(stored[http::field::content_type], "application/json");
    EXPECT_EQ(stored[http::field::content_length], std::to_string(second.size()));
    EXPECT_EQ(client_->Get("/players/device-2.json").body(), "null");
}

TEST_P(DocumentRoutesTest, BadIdsAreRefused)
{
    // One character over the longest accepted id; the 128 characters tried further down are still
    // taken.
    const std::string too_long(129, 'a');
    // Covers an empty id, one that is too long, dots, slashes both plain and percent-encoded, a
    // space, and names without the .json ending. GET and PUT must refuse them alike.
    for (const std::string& target :
         std::vector<std::string>{"/players/.json", "/players/" + too_long + ".json", "/players/a.b.json",
                                  "/players/a%2Fb.json", "/players/..%2F..%2Fx.json", "/players/a b.json",
                                  "/players/abc", "/players/abc.txt", "/players/a/b.json"}) {
        EXPECT_EQ(client_->Get(target).result_int(), 400) << target;
        EXPECT_EQ(client_->Put(target, Record(1)).result_int(), 400) << target;
    }
    // Well-formed ids that were never stored answer 200, so a 400 above is about the form of the
    // id and not about a missing document.
    EXPECT_EQ(client_->Get("/players/" + std::string(128, 'Z') + ".json").result_int(), 200);
    EXPECT_EQ(client_->Get("/players/Ab-9_z.json").result_int(), 200);
}

TEST_P(DocumentRoutesTest, BodiesThatAreNoPlayerRecordLeaveTheStoredOneAsItWas)
{
    std::string kept = Record(2);
    ASSERT_EQ(client_->Put("/players/dev.json", kept).result_int(), 204);
    // 1e60 is well-formed JSON but too large for a float. The last body is given its length of 13,
    // 10 for the object, 1 for the zero byte and 2 for the braces, because a plain literal would
    // end at the zero byte and pass as valid.
    for (const std::string& body :
         std::vector<std::string>{"", "null", "[]", "\"text\"", "42", "{", "{\"Coin\":\"many\"}", "{\"Doller\":1e60}",
                                  "{\"Coin\":1} trailing", std::string("{\"Coin\":1}\0{}", 13)}) {
        auto answer = client_->Put("/players/dev.json", body);
        EXPECT_EQ(answer.result_int(), 400) << body;
        EXPECT_FALSE(answer.body().empty());
    }
    EXPECT_EQ(client_->Get("/players/dev.json").body(), kept);
}

TEST_P(DocumentRoutesTest, BodyLimitIsOneMebibyte)
{
    std::string kept = Record(2);
    ASSERT_EQ(client_->Put("/players/dev.json", kept).result_int(), 204);

    // Exactly 1 MiB of valid record is taken.
    std::string padded = "{\"pad\":\"\"}";
    // The empty record is 10 bytes long and position 8 is its closing quote, so 1048576 - 10 =
    // 1048566 filler characters go inside the string value.
    padded.insert(8, std::string(1024 * 1024 - padded.size(), 'x'));
    ASSERT_EQ(padded.size(), 1024u * 1024u);
    EXPECT_EQ(client_->Put("/players/big.json", padded).result_int(), 204);

    // The header announces one byte more than 1 MiB but only 9 bytes follow. The 413 therefore has
    // to come from the announced length, without waiting for the rest, and the server must then
    // close, since SendRaw reads until the connection ends.
    std::string reply =
        client_->SendRaw("PUT /players/dev.json HTTP/1.1\r\nHost: x\r\nContent-Length: 1048577\r\n\r\n{\"Coin\":1");
    EXPECT_TRUE(reply.starts_with("HTTP/1.1 413")) << reply;
    EXPECT_EQ(client_->Get("/players/dev.json").body(), kept);
}

TEST_P(DocumentRoutesTest, ExpectContinueGetsTheGoAhead)
{
    std::string body = Record(1);
    // The body is sent along without waiting for the interim answer, so both answers arrive in one
    // reply. Connection: close lets SendRaw see its end.
    std::string reply = client_->SendRaw(
        "PUT /players/dev.json HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
        "Expect: 100-continue\r\nContent-Length: " +
        std::to_string(body.size()) + "\r\n\r\n" + body);
    EXPECT_TRUE(reply.starts_with("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 204")) << reply;
    EXPECT_EQ(client_->Get("/players/dev.json").body(), body);
}

TEST_P(DocumentRoutesTest, OtherMethodsAreNotAllowed)
{
    auto answer = client_->Send(http::verb::delete_, "/players/dev.json");
    EXPECT_EQ(answer.result_int(), 405);
    EXPECT_EQ(answer[http::field::allow], "GET, PUT");
}

TEST_P(DocumentRoutesTest, SharedSecretGuardsTheDocuments)
{
    Restart([](auto& settings) { settings.document_secret = "s3cret-token"; });
    const std::map<std::string, std::string> good = {{"Authorization", "Bearer s3cret-token"}};
    // No header at all, a token one character short, one a character too long, and the right token
    // without the Bearer scheme.
    for (const std::map<std::string, std::string>& bad :
         std::vector<std::map<std::string, std::string>>{{},
                                                         {{"Authorization", "Bearer s3cret-toke"}},
                                                         {{"Authorization", "Bearer s3cret-tokenX"}},
                                                         {{"Authorization", "s3cret-token"}}}) {
        EXPECT_EQ(client_->Get("/players/dev.json", bad).result_int(), 401);
        EXPECT_EQ(client_->Put("/players/dev.json", Record(1), bad).result_int(), 401);
    }
    EXPECT_EQ(client_->Get("/players/dev.json", good).body(), "null") << "refused PUTs stored nothing";
    EXPECT_EQ(client_->Put("/players/dev.json", Record(1), good).result_int(), 204);
    EXPECT_EQ(client_->Get("/healthz").result_int(), 200) << "only the document routes are guarded";
}

TEST_P(DocumentRoutesTest, DocumentBaseIsASetting)
{
    Restart([](auto& settings) { settings.document_base = "/cloud/v1/"; });
    EXPECT_EQ(client_->Put("/cloud/v1/dev.json", Record(1)).result_int(), 204);
    EXPECT_EQ(client_->Get("/cloud/v1/dev.json").body(), Record(1));
    // The setting moves the route instead of adding a second one, so the usual base is now
    // unknown.
    EXPECT_EQ(client_->Get("/players/dev.json").result_int(), 404);
}

// Sent all at once to one connection thread, so the reads are taken together: each connection
// gets the answer to its own request.
TEST_P(DocumentRoutesTest, GetsArrivingTogetherAreEachAnsweredOnTheirOwnConnection)
{
    Restart([](auto& settings) { settings.threads = 1; });
    // Only even devices are stored. Each has its own record and the odd ones answer "null", so an
    // answer sent to a neighbouring connection would differ from the expected one.
    for (int device = 0; device < 8; device += 2)
        ASSERT_EQ(client_->Put("/players/dev" + std::to_string(device) + ".json", Record(1, device)).result_int(), 204);

    std::vector<std::unique_ptr<RawConnection>> connections;
    for (int device = 0; device < 8; ++device) {
        connections.push_back(std::make_unique<RawConnection>(server_.port()));
        ASSERT_TRUE(connections.back()->Send("GET /players/dev" + std::to_string(device) +
                                             ".json HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"));
    }
    for (int device = 0; device < 8; ++device) {
        std::string reply = connections[device]->ReadAll();
        EXPECT_TRUE(reply.starts_with("HTTP/1.1 200")) << reply;
        std::string expected = device % 2 == 0 ? Record(1, device) : "null";
        EXPECT_TRUE(reply.ends_with("\r\n\r\n" + expected)) << device << ": " << reply;
    }
}

INSTANTIATE_FOR_BOTH_STORES(DocumentRoutesTest);

// Another process holding the database's write lock makes the commit wait; the one connection
// thread must go on serving meanwhile.
TEST(DocumentWrites, AWaitingCommitHoldsUpNoConnectionThread)
{
    TestStores stores("sqlite");
    auto settings = stores.Settings();
    settings.threads = 1;
    trivexa::server::ServerInstance server;
    ASSERT_TRUE(server.Start(settings).ok());
    // Two clients, because each has a single connection and the writer's is blocked until its PUT
    // is answered.
    HttpClient reader(server.port()), writer(server.port());
    ASSERT_EQ(writer.Put("/players/dev.json", R"({"Coin":1})").result_int(), 204);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((std::filesystem::path(settings.data_dir) / "trivexa.sqlite3").c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock right away; a plain BEGIN would wait for the first write and
    // leave the PUT free to commit.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    auto put =
        std::async(std::launch::async, [&] { return writer.Put("/players/dev.json", R"({"Coin":2})").result_int(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the PUT reaches its commit first

    // With a single connection thread this can only be answered if the waiting commit doesn't
    // occupy that thread. The read after it must still see the value from before the commit.
    EXPECT_EQ(reader.Get("/healthz").result_int(), 200);
    EXPECT_EQ(reader.Get("/players/dev.json").body(), R"({"Coin":1})");
    // Gives up the write lock so that the PUT can commit. It must come before put.get(), which
    // waits for that PUT's answer.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(put.get(), 204);
    EXPECT_EQ(reader.Get("/players/dev.json").body(), R"({"Coin":2})");
}

}  // namespace
