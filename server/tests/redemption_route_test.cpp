/*
 * Posts redemption forms to the running server and compares the reply, the ledger and the stored
 * player record. Small helpers build a valid form, change one field and encode it, so a refusal
 * can be traced to that field. The fixture stores balances over HTTP but reads and decides
 * requests directly in the store, in place of an operator. A reply body starts with 1 when the
 * request was accepted and with 0 when it was refused; a refusal over balance or record still has
 * status 200, while a malformed form gets a 4xx.
 */
#include <gtest/gtest.h>

#include <map>

#include "test_server.h"

using trivexa::server::Redemption;

namespace {

const std::string kRedeem = "/Games_and_Apps/trivexa/database.php";

using Form = std::vector<std::pair<std::string, std::string>>;

// The form the game sends in the dollar region, fields in the game's order.
Form DollarForm(const std::string& device = "dev1", const std::string& currency = "5")
{
    return {{"mobile_no", "+15551234567"},
            {"currency", currency},
            {"payment_type", "Paypal"},
            {"is_indian", "False"},
            {"currency_type", "Doller"},
            {"android_id", device},
            {"status", "0"}};
}

// The rupee counterpart: payment_type, is_indian and currency_type have to agree with each other
// and with the card value, and the refusal table below breaks that agreement one field at a time.
Form RupeeForm(const std::string& device, const std::string& currency)
{
    return {{"mobile_no", "9876543210"},
            {"currency", currency},
            {"payment_type", "Paytm"},
            {"is_indian", "True"},
            {"currency_type", "Ruppes"},
            {"android_id", device},
            {"status", "0"}};
}

// Takes the form by value, so the caller's form stays as it was. A name that is not in the form
// changes nothing and raises no error, so a misspelt field would leave a valid form.
Form With(Form form, const std::string& name, const std::string& value)
{
    for (auto& [field, current] : form)
        if (field == name) current = value;
    return form;
}

// Builds the urlencoded body. Only values are escaped; names are written as they are. The plus of
// +15551234567 becomes %2B, since a bare plus in such a body stands for a space.
std::string Encode(const Form& form)
{
    std::string out;
    for (const auto& [name, value] : form) {
        if (!out.empty()) out += '&';
        out += name + '=';
        // The unsigned type matters: isalnum is undefined for negative values, and a sign-extended
        // byte would not fit the two hex digits.
        for (unsigned char c : value) {
            if (std::isalnum(c) || c == '-' || c == '_' || c == '.') {
                out += static_cast<char>(c);
            } else {
                // Room for the percent sign, two hex digits and the terminating zero.
                char escaped[4];
                std::snprintf(escaped, sizeof escaped, "%%%02X", c);
                out += escaped;
            }
        }
    }
    return out;
}

class RedemptionRouteTest : public ServerTest {
protected:
    ClientResponse Redeem(const Form& form) { return client_->PostForm(kRedeem, Encode(form)); }

    // Opens the store anew on each call, so it sees what the server has written up to then.
    // nullopt asks for requests in every state.
    std::vector<Redemption> Ledger()
    {
        std::vector<Redemption> all;
        EXPECT_TRUE(stores_.OpenStore()->ListRedemptions(std::nullopt, &all).ok());
        return all;
    }

    // Decides in the store without going through the server. A failed ASSERT leaves only this
    // helper, not the test that called it.
    void Decide(std::int64_t id, int state)
    {
        ASSERT_TRUE(stores_.OpenStore()->DecideRedemption(id, state, "test").ok());
    }

    // Saves without a Trivexa-Ledger header, unlike the saves in the test of stale copies.
    void StoreBalance(const std::string& device, float doller)
    {
        ASSERT_EQ(client_->Put("/players/" + device + ".json", Record(doller)).result_int(), 204);
    }
};

TEST_P(RedemptionRouteTest, AcceptedRequestIsPendingInTheLedger)
{
    StoreBalance("dev1", 12.5f);
    auto answer = Redeem(DollarForm());
    EXPECT_EQ(answer.result_int(), 200);
    ASSERT_TRUE(answer.body().starts_with("1")) << answer.body();

    auto ledger = Ledger();
    ASSERT_EQ(ledger.size(), 1u);
    EXPECT_EQ(ledger[0].android_id, "dev1");
    EXPECT_EQ(ledger[0].mobile_no, "+15551234567");
    EXPECT_EQ(ledger[0].currency, 5);
    EXPECT_FALSE(ledger[0].is_indian);
    EXPECT_EQ(ledger[0].payment_type, "Paypal");
    EXPECT_EQ(ledger[0].currency_type, "Doller");
    EXPECT_EQ(ledger[0].state, Redemption::kPending);
    EXPECT_EQ(client_->Get("/players/dev1.json").body(), Record(7.5f)) << "the value is taken off the stored record";
    // The reply names the newest ledger entry of the device and the change it made, here 12.5 to
    // 7.5, so the game can bring its own copy in line.
    EXPECT_EQ(answer["Trivexa-Ledger"], "1");
    EXPECT_EQ(answer["Trivexa-Money-Added"], "-5");
}

// The game's saves carry the ledger entry their record holds; the server's own changes survive
// every save from a copy that lacks them.
TEST_P(RedemptionRouteTest, SavesFromACopyThatLacksTheServersChangesCannotUndoThem)
{
    StoreBalance("dev1", 12);
    auto loaded = client_->Get("/players/dev1.json");
    // 0 stands for a record that the server itself has not changed yet.
    EXPECT_EQ(loaded["Trivexa-Ledger"], "0");

    // A save of the old copy (12) while the request was being sent: the debit stays.
    auto answer = client_->Send(http::verb::post, kRedeem, Encode(DollarForm()),
                                {{"Content-Type", "application/x-www-form-urlencoded"}, {"Trivexa-Ledger", "0"}});
    ASSERT_TRUE(answer.body().starts_with("1")) << answer.body();
    EXPECT_EQ(answer["Trivexa-Money-Added"], "-5");
    // The stale copy says 12 and knows entry 0, so the server applies entry 1 on top and stores 12
    // - 5 = 7. The reply reports the same -5 for the game to apply.
    auto stale = client_->Put("/players/dev1.json", Record(12), {{"Trivexa-Ledger", "0"}});
    EXPECT_EQ(stale.result_int(), 204);
    EXPECT_EQ(stale["Trivexa-Ledger"], "1");
    EXPECT_EQ(stale["Trivexa-Money-Added"], "-5");
    EXPECT_EQ(client_->Get("/players/dev1.json").body(), Record(7));

    // The game took the 5 off and knows entry 1; the operator rejects; its next save gets the 5 back, once.
    auto current = client_->Put("/players/dev1.json", Record(7), {{"Trivexa-Ledger", "1"}});
    // A copy that already knows entry 1 is stored as sent, with nothing added.
    EXPECT_EQ(current["Trivexa-Money-Added"], "0");
    Decide(Ledger()[0].id, Redemption::kRejected);
    // The rejection created entry 2 with +5. The save still names entry 1, so 7 becomes 12 in the
    // store and the game is told to add 5.
    auto after_rejection = client_->Put("/players/dev1.json", Record(7), {{"Trivexa-Ledger", "1"}});
    EXPECT_EQ(after_rejection["Trivexa-Ledger"], "2");
    EXPECT_EQ(after_rejection["Trivexa-Money-Added"], "5");
    // Naming entry 2 shows that the refund is already in the 12; adding it again would make 17.
    EXPECT_EQ(client_->Put("/players/dev1.json", Record(12), {{"Trivexa-Ledger", "2"}})["Trivexa-Money-Added"], "0");
    EXPECT_EQ(client_->Get("/players/dev1.json").body(), Record(12));
    EXPECT_EQ(client_->Get("/players/dev1.json")["Trivexa-Ledger"], "2");

    // A header that is not a whole number of 0 or more fails the save instead of being read as 0.
    // The record of 1 must not replace the stored 12.
    for (const char* bad : {"-1", "x", "1.5", ""})
        EXPECT_EQ(client_->Put("/players/dev1.json", Record(1), {{"Trivexa-Ledger", bad}}).result_int(), 400) << bad;
    EXPECT_EQ(client_->Get("/players/dev1.json").body(), Record(12));
}

TEST_P(RedemptionRouteTest, RupeeRegionAndEdgeValuesAreAccepted)
{
    StoreBalance("in1", 100);  // balance equal to the card's value
    StoreBalance("us1", 10);
    StoreBalance("us2", 10);
    EXPECT_TRUE(Redeem(RupeeForm("in1", "100")).body().starts_with("1"));
    // Seven digits without a plus and fifteen with one are both accepted; the refusal table has
    // the neighbours with six and sixteen digits.
    EXPECT_TRUE(Redeem(With(DollarForm("us1", "10"), "mobile_no", "1234567")).body().starts_with("1"));
    EXPECT_TRUE(Redeem(With(DollarForm("us2"), "mobile_no", "+123456789012345")).body().starts_with("1"));
    EXPECT_EQ(Ledger().size(), 3u);
}

TEST_P(RedemptionRouteTest, BadFieldsAreRefusedAndNothingIsWritten)
{
    // The balance covers every valid card value in the table, so no row can be refused for lack of
    // money.
    StoreBalance("dev1", 1000);
    Form without_status = DollarForm();
    // Relies on status being the last field of DollarForm.
    without_status.pop_back();
    // Each row departs from a valid form in one respect. The regions are crossed in both
    // directions: a rupee form with a dollar value, and a dollar form with rupee fields.
    const std::vector<Form> bad = {
        With(DollarForm(), "mobile_no", ""),
        With(DollarForm(), "mobile_no", "123456"),
        With(DollarForm(), "mobile_no", "1234567890123456"),
        With(DollarForm(), "mobile_no", "+"),
        With(DollarForm(), "mobile_no", "12345a7"),
        With(DollarForm(), "mobile_no", "++1234567"),
        With(DollarForm(), "mobile_no", "1234567+"),
        With(DollarForm(), "mobile_no", " 1234567"),
        With(DollarForm(), "currency", ""),
        With(DollarForm(), "currency", "0"),
        With(DollarForm(), "currency", "-5"),
        With(DollarForm(), "currency", "5.0"),
        With(DollarForm(), "currency", "7"),
        With(DollarForm(), "currency", "100"),  // a rupee card asked for in dollars
        With(DollarForm(), "currency", "99999999999"),
        With(DollarForm(), "payment_type", "Paytm"),
        With(DollarForm(), "payment_type", ""),
        With(DollarForm(), "currency_type", "Ruppes"),
        With(DollarForm(), "is_indian", "false"),
        With(DollarForm(), "is_indian", "1"),
        With(RupeeForm("dev1", "5"), "currency", "5"),  // a dollar card asked for in rupees
        With(RupeeForm("dev1", "100"), "payment_type", "Paypal"),
        With(RupeeForm("dev1", "100"), "currency_type", "Doller"),
        With(DollarForm(), "android_id", ""),
        With(DollarForm(), "android_id", "../dev1"),
        With(DollarForm(), "android_id", std::string(129, 'a')),
        With(DollarForm(), "status", "1"),
        With(DollarForm(), "status", ""),
        without_status,
    };
    // All rows go to the same server without a reset; the encoded form in the message tells which
    // row failed.
    for (const Form& form : bad) {
        auto answer = Redeem(form);
        EXPECT_EQ(answer.result_int(), 400) << Encode(form);
        EXPECT_TRUE(answer.body().starts_with("0")) << Encode(form) << " -> " << answer.body();
    }
    EXPECT_TRUE(Ledger().empty());
}

TEST_P(RedemptionRouteTest, MalformedFormsAreRefused)
{
    StoreBalance("dev1", 1000);
    // android_id appears twice with different values. The form is refused as a whole, so neither
    // the first nor the last value wins.
    std::string twice = Encode(DollarForm()) + "&android_id=dev2";
    EXPECT_EQ(client_->PostForm(kRedeem, twice).result_int(), 400);
    // G is not a hex digit. The bad escape sits in a field the route does not need, yet it still
    // spoils the whole form.
    EXPECT_EQ(client_->PostForm(kRedeem, Encode(DollarForm()) + "&x=%G1").result_int(), 400);
    // The body is valid, so only the content type can cause the 415. The reply keeps the leading 0
    // that marks a refusal.
    auto plain = client_->Send(http::verb::post, kRedeem, Encode(DollarForm()), {{"Content-Type", "text/plain"}});
    EXPECT_EQ(plain.result_int(), 415);
    EXPECT_TRUE(plain.body().starts_with("0"));
    EXPECT_EQ(client_->Get(kRedeem).result_int(), 405);
    EXPECT_TRUE(Ledger().empty());
}

TEST_P(RedemptionRouteTest, DeviceWithoutRecordOrBalanceIsRefused)
{
    auto no_record = Redeem(DollarForm("ghost"));
    EXPECT_EQ(no_record.result_int(), 200);
    EXPECT_TRUE(no_record.body().starts_with("0")) << no_record.body();

    // One cent short of the card value; the test of edge values covers a balance equal to it.
    StoreBalance("poor", 4.99f);
    auto too_low = Redeem(DollarForm("poor", "5"));
    EXPECT_TRUE(too_low.body().starts_with("0")) << too_low.body();
    EXPECT_TRUE(Ledger().empty());
}

TEST_P(RedemptionRouteTest, SecondRequestWhilePendingIsRefusedUntilDecided)
{
    // 50 pays for both the 5 and the 10, so the second refusal can only come from the pending
    // request.
    StoreBalance("dev1", 50);
    ASSERT_TRUE(Redeem(DollarForm()).body().starts_with("1"));
    auto again = Redeem(DollarForm("dev1", "10"));
    EXPECT_TRUE(again.body().starts_with("0")) << again.body();
    ASSERT_EQ(Ledger().size(), 1u);

    // Approval ends the pending state, and the same request that was just refused then goes
    // through.
    Decide(Ledger()[0].id, Redemption::kApproved);
    EXPECT_TRUE(Redeem(DollarForm("dev1", "10")).body().starts_with("1"));
}

TEST_P(RedemptionRouteTest, RequestsPerDeviceAreRateLimited)
{
    Restart([](auto& settings) { settings.redeem_max_per_window = 2; });
    StoreBalance("dev1", 50);
    StoreBalance("dev2", 50);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Redeem(DollarForm()).body().starts_with("1"));
        // Without this decision the next request would be refused as a second pending one, not by
        // the limit. Rejected requests still count towards the limit of 2.
        Decide(Ledger().back().id, Redemption::kRejected);
    }
    auto limited = Redeem(DollarForm());
    EXPECT_TRUE(limited.body().starts_with("0")) << limited.body();
    EXPECT_TRUE(Redeem(DollarForm("dev2")).body().starts_with("1")) << "the limit is per device";
    // Two from dev1 and one from dev2; the limited request left no entry.
    EXPECT_EQ(Ledger().size(), 3u);
}

INSTANTIATE_FOR_BOTH_STORES(RedemptionRouteTest);

}  // namespace
