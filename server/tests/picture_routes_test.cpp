/*
 * Exercises the picture route against real files in the test's content folder: headers and
 * validators, conditional requests, paths that try to leave the folder, pipelining, large bodies
 * and a tiny cache. Most tests compare the answer with the bytes on disk, so stale, shortened or
 * swapped pictures show up. Raw requests are used where the exact reply text or several requests
 * on one connection matter. The tests create or change files in the fixture's folder while the
 * server is already running.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "raw_connection.h"
#include "test_server.h"

namespace {

namespace fs = std::filesystem;
const std::string kPictures = "/Games_and_Apps/trivexa/QuizGame/";

std::string FileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

using PictureRoutesTest = ServerTest;

TEST_P(PictureRoutesTest, PictureComesWithTypeLengthAndValidators)
{
    auto answer = client_->Get(kPictures + "Animals/Cat.png");
    ASSERT_EQ(answer.result_int(), 200);
    std::string file = FileText(stores_.dir() / "content/QuizGame/Animals/Cat.png");
    EXPECT_EQ(answer.body(), file);
    EXPECT_EQ(answer[http::field::content_type], "image/png");
    EXPECT_EQ(answer[http::field::content_length], std::to_string(file.size()));
    EXPECT_FALSE(answer[http::field::etag].empty());
    EXPECT_FALSE(answer[http::field::last_modified].empty());

    // %20 in the address has to be decoded to reach the file whose name holds a space.
    auto spaced = client_->Get(kPictures + "Flags/Red%20Flag.png");
    EXPECT_EQ(spaced.result_int(), 200);
    EXPECT_EQ(spaced.body(), FileText(stores_.dir() / "content/QuizGame/Flags/Red Flag.png"));
}

TEST_P(PictureRoutesTest, ConditionalRequestsAnswerNotModified)
{
    auto first = client_->Get(kPictures + "Animals/Cat.png");
    std::string etag(first[http::field::etag]), modified(first[http::field::last_modified]);

    auto by_etag = client_->Get(kPictures + "Animals/Cat.png", {{"If-None-Match", etag}});
    EXPECT_EQ(by_etag.result_int(), 304);
    EXPECT_TRUE(by_etag.body().empty());
    EXPECT_EQ(by_etag[http::field::etag], etag);
    EXPECT_EQ(client_->Get(kPictures + "Animals/Cat.png", {{"If-Modified-Since", modified}}).result_int(), 304);
    EXPECT_EQ(client_->Get(kPictures + "Animals/Cat.png", {{"If-None-Match", "\"other\""}}).result_int(), 200);
    // This date is older than the file, so the picture counts as changed since then and is sent in
    // full.
    EXPECT_EQ(client_->Get(kPictures + "Animals/Cat.png", {{"If-Modified-Since", "Sun, 06 Nov 1994 08:49:37 GMT"}})
                  .result_int(),
              200);

    // A changed file gets a new validator and its new bytes.
    fs::path file = stores_.dir() / "content/QuizGame/Animals/Cat.png";
    // The stream is a temporary that closes at the end of the statement, so the added bytes are
    // written before the time is set below.
    std::ofstream(file, std::ios::binary | std::ios::app) << "more";
    // HTTP dates count whole seconds, so the time is moved on clearly rather than left to a change
    // within the same second.
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(5));
    auto changed = client_->Get(kPictures + "Animals/Cat.png", {{"If-None-Match", etag}});
    EXPECT_EQ(changed.result_int(), 200);
    EXPECT_NE(changed[http::field::etag], etag);
    EXPECT_EQ(changed.body(), FileText(file));
}

TEST_P(PictureRoutesTest, UnknownPicturesAreNotFound)
{
    for (const std::string path : {"Animals/Dog.png", "Plants/Cat.png", "Animals/Cat.PNG.png"})
        EXPECT_EQ(client_->Get(kPictures + path).result_int(), 404) << path;
}

TEST_P(PictureRoutesTest, NoPathLeavesTheContentFolder)
{
    fs::path root = stores_.dir() / "content/QuizGame";
    // A real file just outside the content folder. From content/QuizGame, "../../outside.png"
    // leads exactly here, so a path that got out would find something to serve instead of failing
    // by chance.
    fs::copy_file(fs::path(TRIVEXA_SERVER_FIXTURES) / "outside.png", stores_.dir() / "outside.png");
    fs::create_symlink(stores_.dir() / "outside.png", root / "Animals/Link.png");
    fs::create_directory_symlink(stores_.dir(), root / "Up");

    // Plain and encoded dots and slashes, an absolute path, a file used as a folder, a zero byte,
    // a broken escape, backslashes, a wrong ending and a picture in no folder. Whether one is
    // refused as malformed or as unknown is left open, hence 400 or 404.
    for (const std::string path :
         {"../../outside.png", "Animals/../../../outside.png", "..%2F..%2Foutside.png", "Animals%2F..%2F..%2Fx.png",
          "%2E%2E/outside.png", "Animals/%2E%2E", "/etc/passwd.png", "Animals/Cat.png/x.png", "Animals/",
          "Animals/Cat%00.png", "Animals/Cat.txt", "Animals/%zz.png", "Animals%5C..%5Cx.png", "Cat.png"}) {
        int status = client_->Get(kPictures + path).result_int();
        EXPECT_TRUE(status == 400 || status == 404) << path << " answered " << status;
    }
    // The links have harmless-looking names without any dots, so they can only be caught by where
    // they lead.
    EXPECT_EQ(client_->Get(kPictures + "Animals/Link.png").result_int(), 404) << "symlink out of the folder";
    EXPECT_EQ(client_->Get(kPictures + "Up/outside.png").result_int(), 404) << "symlinked folder out";
}

TEST_P(PictureRoutesTest, HeadAnswersHeadersOnly)
{
    auto answer = client_->Send(http::verb::head, kPictures + "Animals/Cat.png");
    EXPECT_EQ(answer.result_int(), 200);
    EXPECT_TRUE(answer.body().empty());
    EXPECT_EQ(client_->Send(http::verb::post, kPictures + "Animals/Cat.png", "x").result_int(), 405);
}

// Answers made once per picture still follow each request's version and wish to keep the
// connection: the first of two pipelined requests keeps it open, the second closes it.
TEST_P(PictureRoutesTest, EachAnswerKeepsOrClosesTheConnectionAsAsked)
{
    const std::string cat = kPictures + "Animals/Cat.png";
    auto first = client_->Get(cat);
    const std::string file = FileText(stores_.dir() / "content/QuizGame/Animals/Cat.png");
    // The whole reply is compared as text, so the order of these headers counts as well as their
    // values. The validators are taken from a real answer, because they depend on the file.
    const std::string fixed = "Server: trivexa-server\r\nETag: " + std::string(first[http::field::etag]) +
                              "\r\nLast-Modified: " + std::string(first[http::field::last_modified]) +
                              "\r\nCache-Control: public, max-age=86400\r\n";
    const std::string typed = "Content-Type: image/png\r\nContent-Length: " + std::to_string(file.size()) + "\r\n";
    struct Pair {
        std::string requests, reply;
    };
    // HTTP/1.1 stays open unless told otherwise, so only the closing answer carries a Connection
    // header; with HTTP/1.0 it is the other way round and only the kept one does. In the third
    // pair the HEAD answer states type and length but has no body, and the 304 leaves both headers
    // out.
    const std::vector<Pair> pairs = {
        {"GET " + cat + " HTTP/1.1\r\n\r\nGET " + cat + " HTTP/1.1\r\nConnection: close\r\n\r\n",
         "HTTP/1.1 200 OK\r\n" + fixed + typed + "\r\n" + file +  //
             "HTTP/1.1 200 OK\r\n" + fixed + typed + "Connection: close\r\n\r\n" + file},
        {"GET " + cat + " HTTP/1.0\r\nConnection: keep-alive\r\n\r\nGET " + cat + " HTTP/1.0\r\n\r\n",
         "HTTP/1.0 200 OK\r\n" + fixed + "Connection: keep-alive\r\n" + typed + "\r\n" + file +  //
             "HTTP/1.0 200 OK\r\n" + fixed + typed + "\r\n" + file},
        {"HEAD " + cat + " HTTP/1.1\r\n\r\nGET " + cat + " HTTP/1.1\r\nIf-None-Match: *\r\nConnection: close\r\n\r\n",
         "HTTP/1.1 200 OK\r\n" + fixed + typed + "\r\n" +  //
             "HTTP/1.1 304 Not Modified\r\n" + fixed + "Connection: close\r\n\r\n"},
    };
    // SendRaw returns only after the server has closed, so the second answer must really end the
    // connection and the first must not.
    for (const Pair& pair : pairs) EXPECT_EQ(client_->SendRaw(pair.requests), pair.reply) << pair.requests;
}

// A picture larger than the socket's buffer goes out in many writes and arrives whole.
TEST_P(PictureRoutesTest, LargePictureArrivesWhole)
{
    std::string large(24 * 1024 * 1024, '\0');
    // The pattern repeats every 251 bytes, which doesn't divide the usual power-of-two buffer
    // sizes, so a block that was lost, repeated or swapped would not match.
    for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7 % 251);
    std::ofstream(stores_.dir() / "content/QuizGame/Animals/Large.png", std::ios::binary) << large;

    auto answer = client_->Get(kPictures + "Animals/Large.png");
    ASSERT_EQ(answer.result_int(), 200);
    // Compared inside EXPECT_TRUE so that a failure doesn't print two bodies of 24 MiB.
    EXPECT_TRUE(answer.body() == large) << "the body differs";
    EXPECT_EQ(client_->Get(kPictures + "Animals/Cat.png").result_int(), 200) << "the connection goes on";
}

// A cache too small for more than one picture at a time empties itself over and over; every
// answer, pipelined behind others or larger than the whole cache, still carries its own file.
TEST_P(PictureRoutesTest, ASmallCacheStillAnswersEveryPictureWhole)
{
    Restart([](trivexa::server::ServerSettings& settings) { settings.picture_cache_bytes = 5000; });
    fs::path folder = stores_.dir() / "content/QuizGame/Animals";
    std::vector<std::string> files;
    for (int i = 0; i < 4; ++i) {
        // Three pictures of 3000 bytes and a last one of 7000, each filled with its own letter.
        // Two small ones make 6000 and exceed the cache's 5000, and the last exceeds it alone.
        files.push_back(std::string(3000 + 4000 * (i == 3), static_cast<char>('a' + i)));
        std::ofstream(folder / ("Small" + std::to_string(i) + ".png"), std::ios::binary) << files.back();
    }
    // Later rounds ask again for pictures that others have pushed out of the cache in the
    // meantime.
    for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i < files.size(); ++i) {
            auto answer = client_->Get(kPictures + "Animals/Small" + std::to_string(i) + ".png");
            ASSERT_EQ(answer.result_int(), 200);
            EXPECT_TRUE(answer.body() == files[i]) << "round " << round << ", picture " << i;
        }

    std::string requests, bodies;
    for (size_t i = 0; i < files.size(); ++i) {
        requests += "GET " + kPictures + "Animals/Small" + std::to_string(i) + ".png HTTP/1.1\r\n\r\n";
        bodies += files[i];
    }
    // The closing request asks for the first picture once more, so five answers come back on one
    // connection while the cache turns over beneath them.
    std::string replies = client_->SendRaw(requests + "GET " + kPictures + "Animals/Small0.png HTTP/1.1\r\n" +
                                           "Connection: close\r\n\r\n");
    std::string found;
    // Takes each body from the blank line after its headers up to the next status line, or to the
    // end for the last one. The bodies consist only of the letters a to d, so neither marker can
    // occur inside them.
    for (size_t at = replies.find("\r\n\r\n"); at != std::string::npos; at = replies.find("\r\n\r\n", at)) {
        at += 4;
        size_t next = replies.find("HTTP/1.1 ", at);
        found += replies.substr(at, next == std::string::npos ? std::string::npos : next - at);
    }
    EXPECT_TRUE(found == bodies + files[0]) << "pipelined bodies differ";
}

// Clients that go away in the middle of a large picture, some with half their connection shut
// first, cost only their own connections: the server goes on answering.
TEST_P(PictureRoutesTest, ClientsLeavingMidPictureLeaveTheServerRunning)
{
    std::ofstream(stores_.dir() / "content/QuizGame/Animals/Large.png", std::ios::binary)
        << std::string(24 * 1024 * 1024, 'x');
    for (int round = 0; round < 20; ++round) {
        RawConnection connection(server_.port());
        connection.Send("GET " + kPictures + "Animals/Large.png HTTP/1.1\r\nHost: x\r\n\r\n");
        char start[4096];
        // Waits for the first bytes, so that the server is in the middle of sending when the
        // client leaves.
        ASSERT_GT(read(connection.fd(), start, sizeof start), 0);
        // Odd rounds shut the connection down before closing it and even rounds just close, so the
        // server meets both kinds of ending.
        if (round % 2) shutdown(connection.fd(), SHUT_RDWR);
    }  // closed with most of the body unread, so the server's next send meets a reset
    // A fresh connection is used, since the ones above are gone; an answer shows that the server
    // outlived all 20 departures.
    EXPECT_NE(HealthOnNewConnection(server_.port()).find("200 OK"), std::string::npos);
}

INSTANTIATE_FOR_BOTH_STORES(PictureRoutesTest);

}  // namespace
