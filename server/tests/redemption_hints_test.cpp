/*
 * Checks the earning limits worked out from the shipped redeem settings, the hints that compare a
 * request with those limits and with the ledger, and the growing wait after failed logins. The
 * hint cases form a table that pairs a ledger and a balance history with the exact texts expected.
 * Times are passed in as values, so no test has to sleep.
 */
#include <gtest/gtest.h>

#include "admin/earning_limits.h"
#include "admin/login_throttle.h"
#include "admin/redemption_hints.h"
#include "redemption/gift_card_values.h"

using namespace trivexa::server;

namespace {

// The path is relative, so the tests must run from the directory that holds assets. A failed read
// is recorded as a test failure, but the settings are still returned and the caller goes on.
RedeemEntity ShippedSettings()
{
    RedeemEntity settings;
    std::string error;
    EXPECT_TRUE(GiftCardValues::ReadSettings("assets/redeem_settings.json", &settings, error)) << error;
    return settings;
}

TEST(EarningLimits, WorkedOutFromTheShippedValues)
{
    EarningLimits limits(ShippedSettings());
    // The silver chest is the fastest: 99 coins every fifth opening of at least 2.5 s.
    EXPECT_DOUBLE_EQ(EarningLimits::MostCoinsPerSecond(), 99.0 / 12.5);
    EXPECT_DOUBLE_EQ(limits.MostAtOnce(false), 5);        // the $5 offer
    EXPECT_DOUBLE_EQ(limits.MostAtOnce(true), 10);        // the 10 rupee offer
    // 99 / 12.5 is 7.92 coins a second, times 3600 gives 28 512 an hour, and divided by 5000 that
    // is 5.7024; the tolerance covers the rounding to 5.70.
    EXPECT_NEAR(limits.MostPerHour(false), 5.70, 0.01);   // 28 512 coins at 5000 a dollar
    EXPECT_NEAR(limits.MostPerHour(true), 285.12, 0.01);  // at 100 a rupee
}

Redemption Request(std::int64_t id, const std::string& device, const std::string& mobile, int state)
{
    Redemption r;
    r.id = id;
    r.android_id = device;
    r.mobile_no = mobile;
    r.state = state;
    return r;
}

// Each row is a time in seconds, the balance after the change (not the difference) and the source
// of the change.
std::vector<BalanceChange> History(std::initializer_list<std::tuple<std::int64_t, double, const char*>> rows)
{
    std::vector<BalanceChange> history;
    for (const auto& [at, doller, source] : rows) history.push_back({at, doller, source});
    return history;
}

TEST(RedemptionHints, EachReasonOnItsOwnFixture)
{
    RedemptionHints hints{EarningLimits(ShippedSettings())};  // $5 at once, $5.70 an hour
    // Id 10 leaves room for earlier requests with lower ids and later ones with higher ids.
    const Redemption mine = Request(10, "dev1", "5550001", Redemption::kPending);
    const std::vector<Redemption> alone = {mine};
    // Rises by 5 an hour, which is within both limits, so cases that use it can only get hints
    // from the ledger.
    const auto steady = History({{0, 0, "save"}, {3600, 5, "save"}, {7200, 10, "save"}});

    struct Case {
        const char* what;
        std::vector<Redemption> ledger;
        std::vector<BalanceChange> history;
        std::vector<std::string> expected;
    };
    // In the case of quick offers no single step exceeds 5, but 15 in 180 s does: 5 at once plus
    // 5.7024 * 180 / 3600 makes 5.29. In the mobile number case dev2 appears twice and counts
    // once, which leaves 2 other devices.
    const Case cases[] = {
        {"plain play", alone, steady, {}},
        {"one save adds more than an offer",
         alone,
         History({{0, 0, "save"}, {3600, 20, "save"}}),
         {"Doller rose by 20 in one save; play adds at most 5 at once"}},
        {"the server's refund is not play",
         alone,
         History({{0, 10, "save"}, {60, 0, "redemption"}, {7200, 10, "refund"}}),
         {}},
        {"offers one after another faster than play earns",
         alone,
         History({{0, 0, "save"}, {60, 5, "save"}, {120, 10, "save"}, {180, 15, "save"}}),
         {"Doller grew by 15 in 3 min; play earns at most 5.29 in that time"}},
        {"an earlier rejection of this device",
         {Request(3, "dev1", "5550002", Redemption::kRejected), mine},
         steady,
         {"1 earlier request from this device rejected"}},
        {"rejections of other devices or later ones do not count",
         {Request(3, "dev2", "5550002", Redemption::kRejected), mine,
          Request(12, "dev1", "5550001", Redemption::kRejected)},
         steady,
         {}},
        {"one mobile number on several devices",
         {Request(1, "dev2", "5550001", Redemption::kApproved), Request(2, "dev3", "5550001", Redemption::kPending),
          Request(4, "dev2", "5550001", Redemption::kApproved), mine},
         steady,
         {"mobile number also used by 2 other devices"}},
    };
    for (const Case& c : cases) {
        // Every ledger in the table must hold a request with id 10, because the iterator is
        // dereferenced without a check for end.
        const Redemption& request =
            *std::find_if(c.ledger.begin(), c.ledger.end(), [](const Redemption& r) { return r.id == 10; });
        EXPECT_EQ(hints.For(request, c.ledger, c.history), c.expected) << c.what;
    }
}

TEST(LoginThrottle, FailuresPastTheFreeOnesWaitLongerEachTime)
{
    LoginThrottle throttle;
    auto start = LoginThrottle::Clock::now();
    // Stops one short of the free count, so the next failure is the first that costs a wait.
    for (int i = 0; i < LoginThrottle::kFreeFailures - 1; ++i) throttle.Failed("192.0.2.1", start);
    EXPECT_EQ(throttle.WaitSeconds("192.0.2.1", start), 0);
    throttle.Failed("192.0.2.1", start);
    EXPECT_EQ(throttle.WaitSeconds("192.0.2.1", start), 1);
    EXPECT_EQ(throttle.WaitSeconds("192.0.2.2", start), 0) << "per address";

    auto later = start + std::chrono::seconds(1);
    EXPECT_EQ(throttle.WaitSeconds("192.0.2.1", later), 0);
    // Failing again once the first wait has passed doubles it from 1 s to 2 s.
    throttle.Failed("192.0.2.1", later);
    EXPECT_EQ(throttle.WaitSeconds("192.0.2.1", later), 2);
    // Enough further failures to reach the ceiling, where the wait stops growing.
    for (int i = 0; i < 20; ++i) throttle.Failed("192.0.2.1", later);
    EXPECT_EQ(throttle.WaitSeconds("192.0.2.1", later), LoginThrottle::kMostWaitSeconds);

    throttle.Succeeded("192.0.2.1");
    EXPECT_EQ(throttle.WaitSeconds("192.0.2.1", later), 0);
}

}  // namespace
