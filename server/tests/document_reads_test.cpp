#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

#include <future>
#include <map>
#include <mutex>
#include <thread>

#include "http/event_loop_thread.h"
#include "routes/document_reads.h"

using namespace trivexa::server;

namespace {

// The reads as a store answers them: "missing" is not there, "broken" fails, the others hold
// their own id. Every batch handed over is kept.
class StandInReads {
public:
    void ReadMany(std::vector<DocumentRead>& reads)
    {
        std::vector<std::string> ids;
        for (DocumentRead& read : reads) {
            ids.push_back(read.id);
            if (read.id == "missing") {
                read.status = Status::NotFound("no document");
            } else if (read.id == "broken") {
                read.status = Status::IOError("disk I/O error");
            } else {
                read.document = "{\"of\":\"" + read.id + "\"}";
                // The entry number is the length of the id, so "alpha" gives 5 and "beta" gives 4,
                // and a mixed-up answer shows in the header too.
                read.last_entry = static_cast<std::int64_t>(read.id.size());
            }
        }
        // The executor is built with two threads and the test reads the batches from its own, so
        // the list is touched only under the lock.
        std::lock_guard lock(mutex_);
        batches_.push_back(std::move(ids));
    }
    std::vector<std::vector<std::string>> Batches()
    {
        std::lock_guard lock(mutex_);
        return batches_;
    }

private:
    std::mutex mutex_;
    std::vector<std::vector<std::string>> batches_;
};

// Tests for not found before the general failure, because a missing document is also a status that
// is not ok, yet it is answered with 200 and "null". Only a successful read sets the Entry header.
Response Answer(const Request& request, DocumentRead& read)
{
    if (read.status.IsNotFound()) return TextResponse(request, http::status::ok, "null");
    if (!read.status.ok()) return TextResponse(request, http::status::internal_server_error, read.status.message());
    Response response = TextResponse(request, http::status::ok, std::move(read.document));
    response.set("Entry", std::to_string(read.last_entry));
    return response;
}

struct Answered {
    std::thread::id thread;
    unsigned status = 0;
    std::string body;
    std::string entry;
};

class DocumentReadsTest : public testing::Test {
protected:
    StandInReads store_;
    StoreExecutor executor_{2};
    // Declared last and so destroyed first, while the executor and the store that its function
    // uses still exist.
    DocumentReads reads_{executor_, [this](std::vector<DocumentRead>& reads) { store_.ReadMany(reads); }, Answer};
};

TEST_F(DocumentReadsTest, GetsOfOneTurnAreReadTogetherAndEachAnsweredOnItsLoop)
{
    const std::vector<std::string> ids = {"alpha", "missing", "broken", "beta", "alpha"};
    std::vector<Request> requests(ids.size());
    // One promise for each request. Setting a promise twice throws, so a callback must run just
    // once.
    std::vector<std::promise<Answered>> answers(ids.size());

    boost::asio::io_context loop(1);
    // Keeps the loop from running out of work while the reads are away on the executor's threads.
    auto keep_running = boost::asio::make_work_guard(loop);
    std::promise<std::thread::id> loop_thread;
    std::thread thread([&] { EventLoopThread::Run(loop); });
    // All five calls are made inside one handler, which makes them reads of the same turn.
    boost::asio::post(loop, [&] {
        loop_thread.set_value(std::this_thread::get_id());
        for (size_t i = 0; i < ids.size(); ++i)
            reads_.Read(requests[i], ids[i], [&answers, i](Response response) {
                answers[i].set_value({std::this_thread::get_id(), response.result_int(), response.body(),
                                      std::string(response["Entry"])});
            });
    });
    std::thread::id expected_thread = loop_thread.get_future().get();

    const std::vector<Answered> expected = {{expected_thread, 200, R"({"of":"alpha"})", "5"},
                                            {expected_thread, 200, "null", ""},
                                            {expected_thread, 500, "disk I/O error", ""},
                                            {expected_thread, 200, R"({"of":"beta"})", "4"},
                                            {expected_thread, 200, R"({"of":"alpha"})", "5"}};
    for (size_t i = 0; i < ids.size(); ++i) {
        Answered answer = answers[i].get_future().get();
        EXPECT_EQ(answer.thread, expected[i].thread) << ids[i];
        EXPECT_EQ(answer.status, expected[i].status) << ids[i];
        EXPECT_EQ(answer.body, expected[i].body) << ids[i];
        EXPECT_EQ(answer.entry, expected[i].entry) << ids[i];
    }
    // One batch holds all five ids in the order asked, with the repeated "alpha" kept twice.
    EXPECT_EQ(store_.Batches(), std::vector<std::vector<std::string>>{ids});
    // Has to come before the join: while the guard is held the loop doesn't end by itself.
    keep_running.reset();
    thread.join();
}

TEST_F(DocumentReadsTest, AGetFromAThreadWithoutALoopIsReadAlone)
{
    Request request;
    std::promise<std::string> answer;
    // The test's own thread runs no event loop, so there is no turn to gather reads in and the
    // batch holds this one id.
    reads_.Read(request, "gamma", [&answer](Response response) { answer.set_value(response.body()); });
    EXPECT_EQ(answer.get_future().get(), R"({"of":"gamma"})");
    EXPECT_EQ(store_.Batches(), std::vector<std::vector<std::string>>{{"gamma"}});
}

}  // namespace
