/*
 * Carries reads from the thread that asks to a store thread and their answers back. A batch is
 * held by a shared_ptr, which keeps its reads and responders alive while it changes threads. The
 * gathering batch is thread-local, so it needs no lock.
 */
#include "routes/document_reads.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

#include <algorithm>

#include "http/event_loop_thread.h"

namespace trivexa::server {

namespace {

// Larger documents are rare; their storage is made on the store thread, so that a batch of
// them does not reserve that much for every read.
constexpr size_t kLargestReserved = 16 * 1024;

}  // namespace

thread_local DocumentReads::Batch DocumentReads::gathering_;
thread_local size_t DocumentReads::usual_document_size_ = 0;

void DocumentReads::Read(const Request& request, std::string id, Responder respond)
{
    boost::asio::io_context* loop = EventLoopThread::Current();
    if (!loop) {
        auto batch = std::make_shared<Batch>();
        Add(*batch, request, std::move(id), std::move(respond));
        executor_.Post([this, batch] {
            read_many_(batch->reads);
            AnswerAll(*batch);
        });
        return;
    }
    // An empty batch means that no flush is pending on this thread; posting for later reads too
    // would flush empty batches.
    if (gathering_.reads.empty()) boost::asio::post(*loop, [this, loop] { Flush(*loop); });
    Add(gathering_, request, std::move(id), std::move(respond));
}

void DocumentReads::Add(Batch& batch, const Request& request, std::string id, Responder respond)
{
    DocumentRead& read = batch.reads.emplace_back();
    read.id = std::move(id);
    // A usual size of 40000 reserves 16384.
    read.document.reserve(std::min(usual_document_size_, kLargestReserved));
    batch.waiting.push_back({&request, std::move(respond)});
}

void DocumentReads::Flush(boost::asio::io_context& loop)
{
    auto batch = std::make_shared<Batch>(std::move(gathering_));
    // Starts empty again, so the next Read posts a flush of its own.
    gathering_ = Batch();
    executor_.Post([this, batch, &loop] {
        read_many_(batch->reads);
        boost::asio::post(loop, [this, batch] { AnswerAll(*batch); });
    });
}

void DocumentReads::AnswerAll(Batch& batch)
{
    size_t largest = 0;
    for (size_t i = 0; i < batch.reads.size(); ++i) {
        // Measured before answer_ runs, since that may move the document out.
        largest = std::max(largest, batch.reads[i].document.size());
        Waiting& waiting = batch.waiting[i];
        waiting.respond(answer_(*waiting.request, batch.reads[i]));
    }
    // Replaced rather than kept as a running maximum, so one large document stops counting once
    // another batch is answered.
    usual_document_size_ = largest;
}

}  // namespace trivexa::server
