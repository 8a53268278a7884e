/*
 * Drives the admin console and its API over HTTP, with each test run against both stores. The
 * fixture restarts the server with an admin token and a console folder; Save and Redeem then act
 * as a game would, while Api and ApiJson act as the operator. Requests, balances and decisions
 * build up in the server during a test, so later expectations depend on the exact saves and
 * redemptions before them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "test_server.h"

using nlohmann::json;
using trivexa::server::Redemption;

namespace {

const std::string kToken = "s3cret-operator-token";
const std::string kRedeem = "/Games_and_Apps/trivexa/database.php";

class AdminApiTest : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // restart would still be tried.
        if (IsSkipped()) return;
        Restart([](auto& settings) {
            settings.admin_token = kToken;
            settings.console_dir = std::string(TRIVEXA_SERVER_FIXTURES) + "/../../console";
        });
    }

    // An empty token sends no Authorization header at all, which is a different case from a header
    // with a wrong token.
    ClientResponse Api(http::verb method, const std::string& path, const std::string& token = kToken)
    {
        std::map<std::string, std::string> headers;
        if (!token.empty()) headers["Authorization"] = "Bearer " + token;
        return client_->Send(method, "/admin/api/" + path, "", headers);
    }
    // Parses the body whatever the status, so error answers must be JSON too; a body that is not
    // makes parse throw and fails the test.
    json ApiJson(http::verb method, const std::string& path, int expected_status = 200)
    {
        auto answer = Api(method, path);
        EXPECT_EQ(answer.result_int(), expected_status) << path << ": " << answer.body();
        return json::parse(answer.body());
    }

    void Save(const std::string& device, float doller)
    {
        // A failed ASSERT leaves only this helper, and the calling test goes on. The 40 is the
        // coin count that the player summary shows later.
        ASSERT_EQ(client_->Put("/players/" + device + ".json", Record(doller, 40)).result_int(), 204);
    }
    std::int64_t Redeem(const std::string& device, const std::string& value = "5",
                        const std::string& mobile = "5551234567")
    {
        auto answer = client_->PostForm(kRedeem, "mobile_no=" + mobile + "&currency=" + value +
                                                     "&payment_type=Paypal&is_indian=False&currency_type=Doller"
                                                     "&android_id=" +
                                                     device + "&status=0");
        // The prefix is nine characters long, so substr(9) starts at the request id: "1pending 12"
        // gives 12.
        EXPECT_TRUE(answer.body().starts_with("1pending ")) << answer.body();
        return std::stoll(answer.body().substr(9));
    }
};

TEST_P(AdminApiTest, WithoutATokenNothingUnderAdminExists)
{
    Restart([](auto& settings) { settings.admin_token.clear(); });
    // The header carries an empty token on purpose: it must not match the empty admin_token, and
    // the page files must be gone along with the API.
    for (const char* path : {"/admin/", "/admin/console.js", "/admin/api/redemptions", "/admin/api/players/dev1"})
        EXPECT_EQ(client_->Get(path, {{"Authorization", "Bearer "}}).result_int(), 404) << path;
}

TEST_P(AdminApiTest, ThePageComesWithItsSecurityHeaders)
{
    for (const char* path : {"/admin/", "/admin/console.css", "/admin/console.js"}) {
        auto page = client_->Get(path);
        EXPECT_EQ(page.result_int(), 200) << path;
        EXPECT_EQ(page["Content-Security-Policy"], "default-src 'self'") << path;
        EXPECT_EQ(page["X-Frame-Options"], "DENY") << path;
        EXPECT_EQ(page["Referrer-Policy"], "no-referrer") << path;
    }
    EXPECT_TRUE(client_->Get("/admin/")[http::field::content_type].starts_with("text/html"));
    EXPECT_EQ(client_->Get("/admin/../server.md").result_int(), 404);
    EXPECT_EQ(client_->Get("/admin/index.html.bak").result_int(), 404);
}

TEST_P(AdminApiTest, TheApiWantsTheTokenAndSlowsDownGuessing)
{
    EXPECT_EQ(Api(http::verb::get, "redemptions", "").result_int(), 401);
    auto wrong = Api(http::verb::get, "redemptions", kToken + "x");
    EXPECT_EQ(wrong.result_int(), 401);
    EXPECT_EQ(wrong[http::field::www_authenticate], "Bearer");
    EXPECT_EQ(wrong["X-Frame-Options"], "DENY");
    EXPECT_EQ(client_->Get("/admin/api/redemptions", {{"Authorization", kToken}}).result_int(), 401) << "no scheme";
    EXPECT_EQ(Api(http::verb::get, "redemptions").result_int(), 200);

    // The right token still got through after the three refusals above; after five more wrong ones
    // it gets 429 with a Retry-After.
    for (int i = 0; i < 5; ++i) Api(http::verb::get, "redemptions", "guess" + std::to_string(i));
    auto slowed = Api(http::verb::get, "redemptions");
    EXPECT_EQ(slowed.result_int(), 429) << "even the right token waits its turn";
    EXPECT_FALSE(slowed[http::field::retry_after].empty());
}

TEST_P(AdminApiTest, ListsByStateWithBalanceAndHints)
{
    Save("dev1", 0);
    Save("dev1", 40);  // more than one conversion can add
    Save("dev2", 10);
    // Both calls use the default mobile number, which is what gives dev1 its hint about one other
    // device. Approving dev2's request takes it off the pending list but still leaves it counted
    // for that hint.
    std::int64_t first = Redeem("dev1", "5");
    std::int64_t second = Redeem("dev2", "10");
    ASSERT_EQ(Api(http::verb::post, "redemptions/" + std::to_string(second) + "/approve").result_int(), 200);

    json pending = ApiJson(http::verb::get, "redemptions");
    ASSERT_EQ(pending.size(), 1u) << pending;
    EXPECT_EQ(pending[0]["id"], first);
    EXPECT_EQ(pending[0]["state"], "pending");
    EXPECT_EQ(pending[0]["device"], "dev1");
    EXPECT_EQ(pending[0]["mobile"], "5551234567");
    EXPECT_EQ(pending[0]["value"], 5);
    EXPECT_EQ(pending[0]["currency_type"], "Doller");
    EXPECT_EQ(pending[0]["payment_type"], "Paypal");
    EXPECT_GT(pending[0]["created_at"].get<std::int64_t>(), 0);
    EXPECT_TRUE(pending[0]["decided_at"].is_null());
    // 40 saved less the 5 requested, while the request is still undecided.
    EXPECT_EQ(pending[0]["balance_now"], 35) << "the value is taken off when the request is queued";
    EXPECT_EQ(pending[0]["hints"], json::array({"Doller rose by 40 in one save; play adds at most 5 at once",
                                                "mobile number also used by 1 other device"}));

    json all = ApiJson(http::verb::get, "redemptions?state=all");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]["state"], "pending") << "pending first";
    EXPECT_EQ(all[1]["state"], "approved");
    EXPECT_FALSE(all[1]["decided_at"].is_null());
    EXPECT_EQ(ApiJson(http::verb::get, "redemptions?state=approved").size(), 1u);
    EXPECT_TRUE(ApiJson(http::verb::get, "redemptions?state=rejected").empty());
    // An unknown state name is an error, not an empty list.
    EXPECT_EQ(Api(http::verb::get, "redemptions?state=paid").result_int(), 400);

    // Offers one after another, each within what one conversion adds, faster than play earns.
    for (float doller : {0.0f, 5.0f, 10.0f}) Save("dev3", doller);
    // A number of its own keeps the shared-mobile hint away, and no single save rose by more than
    // 5, so the growth from 0 to 10 is the one hint left.
    std::int64_t fast = Redeem("dev3", "5", "5550009999");
    json again = ApiJson(http::verb::get, "redemptions");
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[1]["id"], fast);
    ASSERT_EQ(again[1]["hints"].size(), 1u) << again[1];
    EXPECT_TRUE(again[1]["hints"][0].get<std::string>().starts_with("Doller grew by 10 in ")) << again[1];
    EXPECT_EQ(Api(http::verb::post, "redemptions").result_int(), 405);
}

TEST_P(AdminApiTest, ApproveAndRejectOnlyWhatIsPending)
{
    Save("dev1", 20);
    Save("dev2", 20);
    std::int64_t one = Redeem("dev1"), two = Redeem("dev2", "5", "5559876543");

    json approved = ApiJson(http::verb::post, "redemptions/" + std::to_string(one) + "/approve");
    EXPECT_EQ(approved["state"], "approved");
    EXPECT_FALSE(approved["decided_at"].is_null());
    json rejected = ApiJson(http::verb::post, "redemptions/" + std::to_string(two) + "/reject");
    EXPECT_EQ(rejected["state"], "rejected");

    // A decision is final: a second one gets 409, and the error names the state the request
    // already has.
    json again = ApiJson(http::verb::post, "redemptions/" + std::to_string(one) + "/reject", 409);
    EXPECT_EQ(again["error"], "the request is approved");
    // An unknown id gives 404, an id that is not a number 400, and an unknown action 404.
    ApiJson(http::verb::post, "redemptions/999/approve", 404);
    ApiJson(http::verb::post, "redemptions/x1/approve", 400);
    ApiJson(http::verb::post, "redemptions/1/pay", 404);
    EXPECT_EQ(Api(http::verb::get, "redemptions/" + std::to_string(two) + "/approve").result_int(), 405);

    // Reads the requests from the store itself rather than through the API. They come oldest
    // first, so index 0 is dev1's approved request and index 1 is dev2's rejected one.
    std::vector<Redemption> ledger;
    ASSERT_TRUE(stores_.OpenStore()->ListRedemptions(std::nullopt, &ledger).ok());
    EXPECT_EQ(ledger[0].state, Redemption::kApproved);
    EXPECT_EQ(ledger[1].state, Redemption::kRejected);

    // The rejection shows as a hint on the device's next request, and in its audit trail.
    std::int64_t three = Redeem("dev2", "5", "5559876543");
    json next = ApiJson(http::verb::get, "redemptions");
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0]["id"], three);
    // dev2 saved only once and alone uses this mobile number, so no balance or mobile hint joins
    // this one.
    EXPECT_EQ(next[0]["hints"], json::array({"1 earlier request from this device rejected"}));
}

TEST_P(AdminApiTest, PlayerHasSummaryHistoryAndAudit)
{
    // The first save of 0 opens the history and the second changes nothing, so four saves leave
    // three rows.
    Save("dev1", 0);
    Save("dev1", 0);
    Save("dev1", 5);
    Save("dev1", 12.5f);
    std::int64_t id = Redeem("dev1", "10");
    ApiJson(http::verb::post, "redemptions/" + std::to_string(id) + "/reject");

    json player = ApiJson(http::verb::get, "players/dev1");
    EXPECT_EQ(player["device"], "dev1");
    EXPECT_EQ(player["summary"]["coins"], 40);
    // The request took 12.5 down to 2.5 and the rejection gave the 10 back. These values are exact
    // in binary floating point, so comparing them for equality holds.
    EXPECT_EQ(player["summary"]["doller"], 12.5);
    EXPECT_TRUE(player["summary"]["levels"].is_array());
    EXPECT_EQ(player["summary"]["medals"]["gold"], 0);
    std::vector<std::pair<double, std::string>> history;
    for (const auto& row : player["history"]) {
        history.emplace_back(row["doller"], row["source"]);
        EXPECT_GT(row["at"].get<std::int64_t>(), 0);
    }
    // A save that changes nothing adds no row; the server's debit and the rejection's credit do.
    EXPECT_EQ(history, (std::vector<std::pair<double, std::string>>{
                           {0, "save"}, {5, "save"}, {12.5, "save"}, {2.5, "redeemed"}, {12.5, "rejected"}}));
    ASSERT_EQ(player["audit"].size(), 1u);
    EXPECT_EQ(player["audit"][0]["request"], id);
    EXPECT_EQ(player["audit"][0]["state"], "rejected");
    // The test client connects over loopback, and the audit entry records the address the decision
    // came from.
    EXPECT_EQ(player["audit"][0]["address"], "127.0.0.1");

    ApiJson(http::verb::get, "players/nobody", 404);
    // The encoded slash decodes to a path separator; such an id is turned down as malformed with
    // 400, not looked up and reported as 404.
    ApiJson(http::verb::get, "players/..%2Fdev1", 400);
}

// TEST_P only defines the test bodies; they run once parameters are supplied here.
INSTANTIATE_FOR_BOTH_STORES(AdminApiTest);

}  // namespace
