#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "test_stores.h"

using namespace trivexa::server;

namespace {

Redemption Request(const std::string& device, int currency = 5) {
    Redemption r;
    r.android_id = device;
    r.mobile_no = "+15550001111";
    r.currency = currency;
    r.payment_type = "Paypal";
    r.currency_type = "Doller";
    return r;
}

RedemptionRules AllowAll(int max_per_window = 3) {
    RedemptionRules rules;
    rules.check_document = [](std::string_view) { return Status::OK(); };
    rules.max_requests_per_window = max_per_window;
    return rules;
}

class StoreTest : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (!stores_.Available()) GTEST_SKIP() << "TRIVEXA_TEST_POSTGRES_URL not set";
        store_ = stores_.OpenStore();
        ASSERT_TRUE(store_);
    }

    std::int64_t Pending() {
        std::vector<Redemption> pending;
        EXPECT_TRUE(store_->ListRedemptions(Redemption::kPending, &pending).ok());
        return static_cast<std::int64_t>(pending.size());
    }

    TestStores stores_{GetParam()};
    std::unique_ptr<Store> store_;
};

TEST_P(StoreTest, DocumentsAreStoredWholeAndReplacedWhole) {
    std::string document;
    EXPECT_TRUE(store_->Get("dev1", &document).IsNotFound());

    ASSERT_TRUE(store_->Put("dev1", R"({"Coin":1,"Life":2})").ok());
    ASSERT_TRUE(store_->Put("dev2", R"({"Coin":9})").ok());
    ASSERT_TRUE(store_->Put("dev1", R"({"Coin":3})").ok());

    ASSERT_TRUE(store_->Get("dev1", &document).ok());
    EXPECT_EQ(document, R"({"Coin":3})");
    ASSERT_TRUE(store_->Get("dev2", &document).ok());
    EXPECT_EQ(document, R"({"Coin":9})");
    std::int64_t count = 0;
    ASSERT_TRUE(store_->CountDocuments(&count).ok());
    EXPECT_EQ(count, 2);
}

TEST_P(StoreTest, TextWithQuotesAndUnicodeIsKeptByteForByte) {
    const std::string tricky = "{\"a\":\"it's; DROP TABLE documents; -- \\\" \xe2\x82\xb9\"}";
    ASSERT_TRUE(store_->Put("quote_dev", tricky).ok());
    std::string document;
    ASSERT_TRUE(store_->Get("quote_dev", &document).ok());
    EXPECT_EQ(document, tricky);
}

TEST_P(StoreTest, ConcurrentWritersEachLandWhole) {
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i)
                EXPECT_TRUE(store_->Put("w" + std::to_string(t), "{\"i\":" + std::to_string(i) + "}").ok());
        });
    for (auto& w : writers) w.join();
    for (int t = 0; t < 4; ++t) {
        std::string document;
        ASSERT_TRUE(store_->Get("w" + std::to_string(t), &document).ok());
        EXPECT_EQ(document, "{\"i\":24}");
    }
}

TEST_P(StoreTest, RedemptionIsWrittenPendingWithItsFields) {
    ASSERT_TRUE(store_->Put("dev1", "{}").ok());
    Redemption request = Request("dev1", 10);
    request.is_indian = true;
    ASSERT_TRUE(store_->SubmitRedemption(&request, AllowAll()).ok());
    EXPECT_GT(request.id, 0);

    std::vector<Redemption> listed;
    ASSERT_TRUE(store_->ListRedemptions(std::nullopt, &listed).ok());
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].id, request.id);
    EXPECT_EQ(listed[0].android_id, "dev1");
    EXPECT_EQ(listed[0].mobile_no, "+15550001111");
    EXPECT_EQ(listed[0].currency, 10);
    EXPECT_TRUE(listed[0].is_indian);
    EXPECT_EQ(listed[0].payment_type, "Paypal");
    EXPECT_EQ(listed[0].currency_type, "Doller");
    EXPECT_EQ(listed[0].state, Redemption::kPending);
    EXPECT_GT(listed[0].created_at, 0);
}

TEST_P(StoreTest, RedemptionRefusalsWriteNothing) {
    Redemption request = Request("nobody");
    EXPECT_TRUE(store_->SubmitRedemption(&request, AllowAll()).IsNotFound());

    ASSERT_TRUE(store_->Put("poor", R"({"Doller":1})").ok());
    RedemptionRules rules = AllowAll();
    std::string seen;
    rules.check_document = [&](std::string_view document) {
        seen = document;
        return Status::Refused("balance too low");
    };
    request = Request("poor");
    EXPECT_TRUE(store_->SubmitRedemption(&request, rules).IsRefused());
    EXPECT_EQ(seen, R"({"Doller":1})");

    std::vector<Redemption> listed;
    ASSERT_TRUE(store_->ListRedemptions(std::nullopt, &listed).ok());
    EXPECT_TRUE(listed.empty());
}

TEST_P(StoreTest, OnePendingPerDeviceAndDecisionsFreeTheDevice) {
    ASSERT_TRUE(store_->Put("dev1", "{}").ok());
    ASSERT_TRUE(store_->Put("dev2", "{}").ok());
    Redemption first = Request("dev1"), second = Request("dev1"), other = Request("dev2");
    ASSERT_TRUE(store_->SubmitRedemption(&first, AllowAll()).ok());
    EXPECT_TRUE(store_->SubmitRedemption(&second, AllowAll()).IsRefused());
    EXPECT_TRUE(store_->SubmitRedemption(&other, AllowAll()).ok());

    ASSERT_TRUE(store_->DecideRedemption(first.id, Redemption::kApproved, "test").ok());
    EXPECT_TRUE(store_->DecideRedemption(first.id, Redemption::kRejected, "test").IsNotFound()) << "decided once only";
    EXPECT_TRUE(store_->DecideRedemption(first.id, Redemption::kPending, "test").IsInvalidArgument());
    EXPECT_TRUE(store_->DecideRedemption(9999, Redemption::kApproved, "test").IsNotFound());
    EXPECT_TRUE(store_->SubmitRedemption(&second, AllowAll()).ok());

    std::map<int, std::int64_t> counts;
    ASSERT_TRUE(store_->CountRedemptionsByState(&counts).ok());
    EXPECT_EQ(counts[Redemption::kPending], 2);
    EXPECT_EQ(counts[Redemption::kApproved], 1);
    EXPECT_EQ(Pending(), 2);
}

TEST_P(StoreTest, RequestsPerWindowAreLimited) {
    ASSERT_TRUE(store_->Put("dev1", "{}").ok());
    for (int i = 0; i < 2; ++i) {
        Redemption request = Request("dev1");
        ASSERT_TRUE(store_->SubmitRedemption(&request, AllowAll(2)).ok());
        ASSERT_TRUE(store_->DecideRedemption(request.id, Redemption::kRejected, "test").ok());
    }
    Redemption third = Request("dev1");
    Status status = store_->SubmitRedemption(&third, AllowAll(2));
    EXPECT_TRUE(status.IsRefused());
    EXPECT_EQ(status.message(), "too many requests");

    RedemptionRules expired = AllowAll(2);
    expired.window_seconds = -10;  // every earlier request lies outside the window
    EXPECT_TRUE(store_->SubmitRedemption(&third, expired).ok());
}

TEST_P(StoreTest, ConcurrentRequestsOfOneDeviceLeaveOnePending) {
    ASSERT_TRUE(store_->Put("dev1", "{}").ok());
    std::atomic<int> accepted = 0;
    std::vector<std::thread> clients;
    for (int t = 0; t < 6; ++t)
        clients.emplace_back([&] {
            Redemption request = Request("dev1");
            if (store_->SubmitRedemption(&request, AllowAll(100)).ok()) ++accepted;
        });
    for (auto& c : clients) c.join();
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(Pending(), 1);
}

TEST_P(StoreTest, DocumentsSurviveReopening) {
    ASSERT_TRUE(store_->Put("dev1", R"({"Coin":7})").ok());
    store_.reset();
    store_ = stores_.OpenStore();
    std::string document;
    ASSERT_TRUE(store_->Get("dev1", &document).ok());
    EXPECT_EQ(document, R"({"Coin":7})");
}

TEST_P(StoreTest, BalanceHistoryKeepsEachChangeWithItsSource) {
    const struct {
        const char* device;
        double doller;
        const char* source;
    } writes[] = {
        {"dev1", 0, BalanceChange::kSave},   {"dev1", 0, BalanceChange::kSave},  // unchanged: one row
        {"dev2", 7, BalanceChange::kSave},   {"dev1", 2.5, BalanceChange::kSave},
        {"dev1", 0.5, BalanceChange::kRedemption}, {"dev1", 0.5, BalanceChange::kSave},
        {"dev1", 0.1f, BalanceChange::kSave},  // a float balance comes back as it went in
        {"dev1", 2.5, BalanceChange::kRefund},
    };
    for (const auto& write : writes) ASSERT_TRUE(store_->RecordBalance(write.device, write.doller, write.source).ok());

    std::vector<BalanceChange> history;
    ASSERT_TRUE(store_->ListBalanceHistory("dev1", &history).ok());
    std::vector<std::pair<double, std::string>> seen;
    for (const auto& change : history) seen.emplace_back(change.doller, change.source);
    EXPECT_EQ(seen, (std::vector<std::pair<double, std::string>>{{0, "save"},
                                                                  {2.5, "save"},
                                                                  {0.5, "redemption"},
                                                                  {static_cast<double>(0.1f), "save"},
                                                                  {2.5, "refund"}}));
    EXPECT_GT(history.front().at, 0);
    ASSERT_TRUE(store_->ListBalanceHistory("dev2", &history).ok());
    EXPECT_EQ(history.size(), 1u);
    ASSERT_TRUE(store_->ListBalanceHistory("nobody", &history).ok());
    EXPECT_TRUE(history.empty());
}

TEST_P(StoreTest, DecisionsAreAuditedWithTheirAddress) {
    ASSERT_TRUE(store_->Put("dev1", "{}").ok());
    ASSERT_TRUE(store_->Put("dev2", "{}").ok());
    Redemption first = Request("dev1"), other = Request("dev2");
    ASSERT_TRUE(store_->SubmitRedemption(&first, AllowAll()).ok());
    ASSERT_TRUE(store_->SubmitRedemption(&other, AllowAll()).ok());
    ASSERT_TRUE(store_->DecideRedemption(first.id, Redemption::kRejected, "192.0.2.7").ok());
    Redemption second = Request("dev1");
    ASSERT_TRUE(store_->SubmitRedemption(&second, AllowAll()).ok());
    ASSERT_TRUE(store_->DecideRedemption(second.id, Redemption::kApproved, AuditEntry::kCommandLine).ok());
    EXPECT_TRUE(store_->DecideRedemption(second.id, Redemption::kRejected, "192.0.2.8").IsNotFound());

    std::vector<AuditEntry> audit;
    ASSERT_TRUE(store_->ListAudit("dev1", &audit).ok());
    ASSERT_EQ(audit.size(), 2u) << "a refused decision leaves no row";
    EXPECT_EQ(audit[0].redemption_id, first.id);
    EXPECT_EQ(audit[0].state, Redemption::kRejected);
    EXPECT_EQ(audit[0].address, "192.0.2.7");
    EXPECT_GT(audit[0].at, 0);
    EXPECT_EQ(audit[1].redemption_id, second.id);
    EXPECT_EQ(audit[1].address, "command line");
    ASSERT_TRUE(store_->ListAudit("dev2", &audit).ok());
    EXPECT_TRUE(audit.empty());

    std::vector<Redemption> listed;
    ASSERT_TRUE(store_->ListRedemptions(std::nullopt, &listed).ok());
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_GE(listed[0].decided_at, listed[0].created_at);
    EXPECT_EQ(listed[1].decided_at, 0) << "still pending";
}

INSTANTIATE_FOR_BOTH_STORES(StoreTest);

} // namespace
