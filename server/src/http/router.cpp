/*
 * Maps a request's path to the handler that answers it and names the route for metrics. Handle
 * tries the paths in order and either responds on the calling thread or passes the work on to the
 * store's executor, so that the connection's loop does not wait for the store. Queued work refers
 * to the request without copying it, so the request must stay alive and unchanged until the
 * responder has been called.
 */
#include "http/router.h"

namespace trivexa::server {

namespace {

constexpr std::string_view kPicturePrefix = "/Games_and_Apps/trivexa/QuizGame/";
constexpr std::string_view kRedemptionPath = "/Games_and_Apps/trivexa/database.php";
constexpr std::string_view kAdminPrefix = "/admin/";

// The operator's pages answer GET and HEAD; the session leaves out the body of a HEAD answer.
bool IsRead(const Request& request)
{
    return request.method() == http::verb::get || request.method() == http::verb::head;
}

Response ReadOnlyPage(const Request& request)
{
    Response response = TextResponse(request, http::status::method_not_allowed, "use GET\n");
    // A 405 answer has to list the methods that are allowed.
    response.set(http::field::allow, "GET, HEAD");
    return response;
}

}  // namespace

// The geo path is the configured base plus "/json", so a base of "/geo" answers at "/geo/json" and
// nowhere below it.
Router::Router(const ServerSettings& settings, Store& store, StoreExecutor& executor, GiftCardValues gift_cards,
               EarningLimits limits)
    : document_base_(settings.document_base),
      geo_path_(settings.geo_base + "/json"),
      store_(store),
      executor_(executor),
      documents_(store, executor, SharedSecret(settings.document_secret), settings.refuse_saves_while),
      pictures_(settings.content_dir, settings.picture_cache_bytes),
      redemptions_(store, std::move(gift_cards), settings.redeem_max_per_window, settings.redeem_window_seconds),
      geo_(settings.geo_country, settings.geo_country_code),
      admin_(settings.admin_token, ConsoleFiles(settings.console_dir), AdminApi(store, RedemptionHints(limits)))
{
}

// `*route` is set before each answer, because the session records metrics under it when it sends.
// The names are a fixed set and unmatched paths share "other", so clients cannot add new metric
// series by inventing paths.
void Router::Handle(const Request& request, std::string_view remote, std::string* route, Responder respond)
{
    std::string_view target = request.target();
    // Cuts off the query: "/healthz?x=1" matches as "/healthz". Without a '?' find gives npos and
    // the whole target remains.
    std::string_view path = target.substr(0, target.find('?'));

    if (request.method() == http::verb::unknown) {
        *route = "other";
        return respond(TextResponse(request, http::status::not_implemented, "unknown method\n"));
    }
    // Tested before the fixed paths, so a document base that is a prefix of one of them takes its
    // requests.
    if (path.starts_with(document_base_)) {
        *route = "document";
        // The document handler calls back with a Response; the wrapper turns it into the Answer
        // that the responder takes.
        return documents_.Handle(request, path.substr(document_base_.size()),
                                 [respond = std::move(respond)](Response response) { respond(std::move(response)); });
    }
    if (path.starts_with(kPicturePrefix)) {
        *route = "picture";
        return respond(pictures_.Handle(request, path.substr(kPicturePrefix.size())));
    }
    if (path == kRedemptionPath) {
        *route = "redemption";
        return OnStoreThread([this, &request] { return redemptions_.Handle(request); }, std::move(respond));
    }
    if (path == geo_path_) {
        *route = "geo";
        return respond(geo_.Handle(request));
    }
    if (path == "/healthz") {
        *route = "healthz";
        if (!IsRead(request)) return respond(ReadOnlyPage(request));
        // Answers without asking the store, so it shows only that the process serves requests;
        // /readyz covers the store.
        return respond(TextResponse(request, http::status::ok, "ok\n"));
    }
    if (path == "/readyz") {
        *route = "readyz";
        if (!IsRead(request)) return respond(ReadOnlyPage(request));
        return OnStoreThread([this, &request] { return ReadinessPage(request); }, std::move(respond));
    }
    if (path == "/metrics") {
        *route = "metrics";
        if (!IsRead(request)) return respond(ReadOnlyPage(request));
        return OnStoreThread([this, &request] { return MetricsPage(request); }, std::move(respond));
    }
    if (path.starts_with(kAdminPrefix)) {
        *route = "admin";
        // The task runs later, so the remote address is copied into it; `target` remains a view
        // into the request. The admin handler gets the target with its query, unlike the handlers
        // given only a path.
        return OnStoreThread(
            [this, &request, target, remote = std::string(remote)] { return admin_.Handle(request, target, remote); },
            std::move(respond));
    }
    *route = "other";
    respond(TextResponse(request, http::status::not_found, "not found\n"));
}

void Router::OnStoreThread(std::function<Response()> answer, Responder respond)
{
    // The responder also runs on the store thread; the session's responder dispatches the answer
    // back to its own loop and keeps the session, and so the request, alive meanwhile.
    executor_.Post([answer = std::move(answer), respond = std::move(respond)] { respond(answer()); });
}

// Ready when the store can read and write; the reason otherwise, for the operator's probes.
Response Router::ReadinessPage(const Request& request)
{
    Status status = store_.CheckReady();
    if (status.ok()) return TextResponse(request, http::status::ok, "ready\n");
    return TextResponse(request, http::status::service_unavailable, "not ready: " + status.message() + "\n");
}

// Both counts are read from the store for each scrape. If either fails the whole page is a 500, so
// that a store failure does not look like gauges that dropped to zero.
Response Router::MetricsPage(const Request& request)
{
    std::int64_t documents = 0;
    std::map<int, std::int64_t> redemptions;
    Status status = store_.CountDocuments(&documents);
    if (status.ok()) status = store_.CountRedemptionsByState(&redemptions);
    if (!status.ok()) return TextResponse(request, http::status::internal_server_error, "store unavailable\n");
    return MakeResponse(request, http::status::ok, "text/plain; version=0.0.4; charset=utf-8",
                        metrics_.Render(documents, redemptions));
}

}  // namespace trivexa::server
