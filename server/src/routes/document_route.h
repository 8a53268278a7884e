#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "http/http_types.h"
#include "routes/document_reads.h"
#include "routes/shared_secret.h"
#include "store/store.h"
#include "store/store_executor.h"

namespace trivexa::server {

// GET and PUT of one device's player record, "<id>.json" below the document base path. The
// request is checked on the calling thread; the store is reached from a store thread, GETs in
// batches (or from the calling thread, when the store only queues the call), and a PUT is
// answered when its commit is done.
class DocumentRoute {
public:
    using Responder = std::function<void(Response)>;

    // While `refuse_saves_while` names a file that exists, PUTs answer 503 (for tests of retries).
    DocumentRoute(Store& store, StoreExecutor& executor, SharedSecret secret, std::string refuse_saves_while = {})
        : store_(store),
          executor_(executor),
          secret_(std::move(secret)),
          refuse_saves_while_(std::move(refuse_saves_while)),
          reads_(
              executor, [&store](std::vector<DocumentRead>& reads) { store.GetManyWithLedger(reads); },
              [](const Request& request, DocumentRead& read) {
                  return GetAnswer(request, read.status, std::move(read.document), read.last_entry);
              })
    {
    }

    // `request` must outlive the call of `respond`.
    void Handle(const Request& request, std::string_view file_name, Responder respond);

private:
    // The answer when the request is refused before the store is asked.
    std::optional<Response> Refusal(const Request& request, std::string_view file_name);
    static Response GetAnswer(const Request& request, const Status& status, std::string document,
                              std::int64_t last_entry);
    void Get(const Request& request, std::string_view id, Responder respond);
    void Put(const Request& request, std::string_view id, Responder respond);
    void ReachStore(bool call_only_queues, std::function<void()> call);

    Store& store_;
    StoreExecutor& executor_;
    SharedSecret secret_;
    std::string refuse_saves_while_;
    DocumentReads reads_;
};

}  // namespace trivexa::server
