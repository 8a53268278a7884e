#include <gtest/gtest.h>

#include <atomic>
#include <future>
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

    ASSERT_TRUE(store_->DecideRedemption(first.id, Redemption::kApproved).ok());
    EXPECT_TRUE(store_->DecideRedemption(first.id, Redemption::kRejected).IsNotFound()) << "decided once only";
    EXPECT_TRUE(store_->DecideRedemption(first.id, Redemption::kPending).IsInvalidArgument());
    EXPECT_TRUE(store_->DecideRedemption(9999, Redemption::kApproved).IsNotFound());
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
        ASSERT_TRUE(store_->DecideRedemption(request.id, Redemption::kRejected).ok());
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

INSTANTIATE_FOR_BOTH_STORES(StoreTest);

// A redemption's check runs inside the write transaction: holding it holds the writer.
TEST(SqliteStoreTest, WritesQueueWithoutAThreadEachWhileACommitIsUnderWay) {
    TestStores stores("sqlite");
    auto store = stores.OpenStore();
    ASSERT_TRUE(store->Put("dev1", "{}").ok());
    std::promise<void> entered, release;
    RedemptionRules rules = AllowAll();
    rules.check_document = [&](std::string_view) {
        entered.set_value();
        release.get_future().wait();
        return Status::OK();
    };
    std::thread redemption([&] {
        Redemption request = Request("dev1");
        EXPECT_TRUE(store->SubmitRedemption(&request, rules).ok());
    });
    entered.get_future().wait();

    constexpr int kWrites = 20;
    std::atomic<int> answered = 0, committed = 0;
    for (int i = 0; i < kWrites; ++i)  // all from this one thread, none waiting for its commit
        store->PutAsync("q" + std::to_string(i), "{\"i\":" + std::to_string(i) + "}", [&](Status status) {
            ++answered;
            if (status.ok()) ++committed;
        });
    EXPECT_EQ(answered, 0) << "answered before the writer was free";

    release.set_value();
    redemption.join();
    ASSERT_TRUE(store->Put("last", "{}").ok());  // a synchronous write is answered after those before it
    EXPECT_EQ(committed, kWrites);
    std::string document;
    ASSERT_TRUE(store->Get("q19", &document).ok());
    EXPECT_EQ(document, "{\"i\":19}");
}

} // namespace
