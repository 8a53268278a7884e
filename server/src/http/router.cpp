#include "http/router.h"

namespace trivexa::server {

namespace {

constexpr std::string_view kPicturePrefix = "/Games_and_Apps/trivexa/QuizGame/";
constexpr std::string_view kRedemptionPath = "/Games_and_Apps/trivexa/database.php";
constexpr std::string_view kAdminPrefix = "/admin/";

} // namespace

Router::Router(const ServerSettings& settings, Store& store, GiftCardValues gift_cards, EarningLimits limits)
    : document_base_(settings.document_base),
      geo_path_(settings.geo_base + "/json"),
      store_(store),
      documents_(store, SharedSecret(settings.document_secret), settings.refuse_saves_while),
      pictures_(settings.content_dir),
      redemptions_(store, std::move(gift_cards), settings.redeem_max_per_window, settings.redeem_window_seconds),
      geo_(settings.geo_country, settings.geo_country_code),
      admin_(settings.admin_token, ConsoleFiles(settings.console_dir), AdminApi(store, RedemptionHints(limits))) {}

Response Router::Handle(const Request& request, std::string_view remote, std::string* route) {
    std::string_view target = request.target();
    std::string_view path = target.substr(0, target.find('?'));

    if (path.starts_with(document_base_)) {
        *route = "document";
        return documents_.Handle(request, path.substr(document_base_.size()));
    }
    if (path.starts_with(kPicturePrefix)) {
        *route = "picture";
        return pictures_.Handle(request, path.substr(kPicturePrefix.size()));
    }
    if (path == kRedemptionPath) {
        *route = "redemption";
        return redemptions_.Handle(request);
    }
    if (path == geo_path_) {
        *route = "geo";
        return geo_.Handle(request);
    }
    if (path == "/healthz") {
        *route = "healthz";
        return TextResponse(request, http::status::ok, "ok\n");
    }
    if (path == "/metrics") {
        *route = "metrics";
        return MetricsPage(request);
    }
    if (path.starts_with(kAdminPrefix)) {
        *route = "admin";
        return admin_.Handle(request, target, remote);
    }
    *route = "other";
    return TextResponse(request, http::status::not_found, "not found\n");
}

Response Router::MetricsPage(const Request& request) {
    std::int64_t documents = 0;
    std::map<int, std::int64_t> redemptions;
    Status status = store_.CountDocuments(&documents);
    if (status.ok()) status = store_.CountRedemptionsByState(&redemptions);
    if (!status.ok()) return TextResponse(request, http::status::internal_server_error, "store unavailable\n");
    return MakeResponse(request, http::status::ok, "text/plain; version=0.0.4; charset=utf-8",
                        metrics_.Render(documents, redemptions));
}

} // namespace trivexa::server
