#include "routes/document_route.h"

#include <filesystem>

#include "data/record/record_json.h"
#include "routes/document_id.h"
#include "routes/ledger_header.h"
#include "routes/store_error_log.h"

namespace trivexa::server {

namespace {

constexpr std::string_view kSuffix = ".json";

Response StoreFailure(const Request& request, const Status& status)
{
    StoreErrorLog::Write(request, status);
    return TextResponse(request, http::status::internal_server_error, "store unavailable\n");
}

}  // namespace

void DocumentRoute::Handle(const Request& request, std::string_view file_name, Responder respond)
{
    if (auto refusal = Refusal(request, file_name)) return respond(std::move(*refusal));
    std::string_view id = file_name.substr(0, file_name.size() - kSuffix.size());
    if (request.method() == http::verb::put) return Put(request, id, std::move(respond));
    Get(request, id, std::move(respond));
}

// A store that queues its reads batches them itself; for the others the IO thread gathers them.
void DocumentRoute::Get(const Request& request, std::string_view id, Responder respond)
{
    if (!store_.QueuesDocumentCalls()) return reads_.Read(request, std::string(id), std::move(respond));
    store_.GetWithLedgerAsync(std::string(id),
                              [&request, respond](Status status, std::string document, std::int64_t last_entry) {
                                  respond(GetAnswer(request, status, std::move(document), last_entry));
                              });
}

// A store call that only queues its work is made from here, without a hop through a store
// thread.
void DocumentRoute::ReachStore(bool call_only_queues, std::function<void()> call)
{
    if (call_only_queues) return call();
    executor_.Post(std::move(call));
}

std::optional<Response> DocumentRoute::Refusal(const Request& request, std::string_view file_name)
{
    if (!secret_.Admits(request[http::field::authorization])) {
        Response response = TextResponse(request, http::status::unauthorized, "unauthorized\n");
        response.set(http::field::www_authenticate, "Bearer");
        return response;
    }
    if (file_name.size() <= kSuffix.size() || !file_name.ends_with(kSuffix))
        return TextResponse(request, http::status::bad_request, "document path must end in .json\n");
    if (!IsValidDocumentId(file_name.substr(0, file_name.size() - kSuffix.size())))
        return TextResponse(request, http::status::bad_request,
                            "document id must be 1 to 128 letters, digits, '-' or '_'\n");
    if (request.method() != http::verb::get && request.method() != http::verb::put) {
        Response response = TextResponse(request, http::status::method_not_allowed, "use GET or PUT\n");
        response.set(http::field::allow, "GET, PUT");
        return response;
    }
    return std::nullopt;
}

Response DocumentRoute::GetAnswer(const Request& request, const Status& status, std::string document,
                                  std::int64_t last_entry)
{
    if (status.IsNotFound()) return MakeResponse(request, http::status::ok, "application/json", "null");
    if (!status.ok()) return StoreFailure(request, status);
    Response response = MakeResponse(request, http::status::ok, "application/json", std::move(document));
    LedgerCatchUp position;
    position.last_entry = last_entry;
    LedgerHeader::Write(position, &response);
    return response;
}

// The record is read here, on the connection's thread; the write is queued for the store's
// writer (from here where queuing is all the store does), and its answer goes straight back to
// the connection.
void DocumentRoute::Put(const Request& request, std::string_view id, Responder respond)
{
    std::error_code absent;
    if (!refuse_saves_while_.empty() && std::filesystem::exists(refuse_saves_while_, absent))
        return respond(TextResponse(request, http::status::service_unavailable, "saves refused for a test\n"));
    // The record reader stops at a NUL byte, but the body is stored whole: no JSON holds one.
    if (request.body().find('\0') != std::string::npos)
        return respond(TextResponse(request, http::status::bad_request, "player record refused: a NUL byte\n"));
    DBEntity record;
    std::string error;
    if (!RecordJson::Read(request.body(), record, error))
        return respond(TextResponse(request, http::status::bad_request, error + "\n"));
    std::optional<std::int64_t> seen;
    if (!LedgerHeader::Read(request, &seen))
        return respond(TextResponse(request, http::status::bad_request, "Trivexa-Ledger must be a whole number\n"));
    // A record that lacks some of the server's own balance changes gets them before it is stored.
    ReachStore(store_.QueuesPuts(), [this, &request, id, seen, doller = record.Doller, respond = std::move(respond)] {
        store_.PutAfterLedgerAsync(std::string(id), request.body(), doller, seen,
                                   [&request, respond](Status status, const LedgerCatchUp& catch_up) {
                                       if (!status.ok()) return respond(StoreFailure(request, status));
                                       Response response(http::status::no_content, request.version());
                                       LedgerHeader::Write(catch_up, &response);
                                       response.set(http::field::server, "trivexa-server");
                                       response.keep_alive(request.keep_alive());
                                       respond(std::move(response));
                                   });
    });
}

}  // namespace trivexa::server
