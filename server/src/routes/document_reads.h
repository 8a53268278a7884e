#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "http/http_types.h"
#include "store/document_read.h"
#include "store/store_executor.h"

namespace boost::asio {
class io_context;
}

namespace trivexa::server {

// Document GETs read in batches. An IO thread gathers the GETs that arrive during one turn of
// its loop; the first of them posts the batch's flush to the same loop, so it runs after the
// handlers already ready. The batch goes to a store thread as one call, and its answers come
// back to the IO thread in one post, where each connection's answer is written without a hand-off
// of its own. The IO threads keep as many batches reading at once as there are store threads.
class DocumentReads {
public:
    using Responder = std::function<void(Response)>;
    // Reads every document of a batch, each with its own status.
    using ReadMany = std::function<void(std::vector<DocumentRead>&)>;
    // The answer to one GET once it is read.
    using Answer = std::function<Response(const Request&, DocumentRead&)>;

    DocumentReads(StoreExecutor& executor, ReadMany read_many, Answer answer)
        : executor_(executor), read_many_(std::move(read_many)), answer_(std::move(answer))
    {
    }

    // Answers through `respond` once the document of `id` is read; `request` must outlive that.
    // From a thread that runs no event loop, the read is a batch of its own, answered from the
    // store thread.
    void Read(const Request& request, std::string id, Responder respond);

private:
    struct Waiting {
        const Request* request;
        Responder respond;
    };
    struct Batch {
        std::vector<DocumentRead> reads;
        std::vector<Waiting> waiting;  // one for each read, in the same order
    };

    static void Add(Batch& batch, const Request& request, std::string id, Responder respond);
    void Flush(boost::asio::io_context& loop);
    void AnswerAll(Batch& batch);

    // An IO thread serves one server, so one batch a thread is gathered at a time.
    static thread_local Batch gathering_;
    // The largest document this thread answered of late: the next reads reserve as much here,
    // so that a body is made and freed on the IO thread, and the store thread only fills it.
    static thread_local size_t usual_document_size_;

    StoreExecutor& executor_;
    ReadMany read_many_;
    Answer answer_;
};

}  // namespace trivexa::server
