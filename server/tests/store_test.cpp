/*
 * Runs one set of store tests against SQLite and PostgreSQL: documents, redemptions, the ledger of
 * balance changes, the balance history and the audit of decisions. A redemption takes its amount
 * from the stored document and adds a ledger entry; a rejection gives it back with another. A
 * client's copy says up to which entry it is current, and the store adds the amounts of the later
 * ones before keeping it. To test calls that are taken together, a helper holds the writing
 * connections busy inside a redemption's check while the calls queue up. Two tests at the end
 * concern one database each.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <semaphore>
#include <thread>
#include <vector>

#include "test_stores.h"

using namespace trivexa::server;

namespace {

// A request not yet submitted: SubmitRedemption fills in its id and ledger entry. Tests that
// follow the balance rely on the amount of 5.
Redemption Request(const std::string& device, int currency = 5)
{
    Redemption r;
    r.android_id = device;
    r.mobile_no = "+15550001111";
    r.currency = currency;
    r.payment_type = "Paypal";
    r.currency_type = "Doller";
    return r;
}

// The check accepts any document, so a refusal under these rules comes from the store's own
// limits: one pending request per device and `max_per_window` requests in the window.
RedemptionRules AllowAll(int max_per_window = 3)
{
    RedemptionRules rules;
    rules.check_document = [](std::string_view) { return Status::OK(); };
    rules.max_requests_per_window = max_per_window;
    return rules;
}

// A new fixture is made for each test, with the database kind as its parameter. `stores_` is
// declared before `store_`, so the store is closed before the object that opened it goes away.
class StoreTest : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        // Skipping in SetUp also keeps the test body from running, so no test meets a null
        // `store_`.
        if (!stores_.Available()) GTEST_SKIP() << "TRIVEXA_TEST_POSTGRES_URL not set";
        store_ = stores_.OpenStore();
        ASSERT_TRUE(store_);
    }

    // Counts by listing the rows, which makes it a second opinion on CountRedemptionsByState.
    std::int64_t Pending()
    {
        std::vector<Redemption> pending;
        EXPECT_TRUE(store_->ListRedemptions(Redemption::kPending, &pending).ok());
        return static_cast<std::int64_t>(pending.size());
    }

    TestStores stores_{GetParam()};
    std::unique_ptr<Store> store_;
};

TEST_P(StoreTest, DocumentsAreStoredWholeAndReplacedWhole)
{
    std::string document;
    EXPECT_TRUE(store_->Get("dev1", &document).IsNotFound());

    ASSERT_TRUE(store_->Put("dev1", R"({"Coin":1,"Life":2})").ok());
    ASSERT_TRUE(store_->Put("dev2", R"({"Coin":9})").ok());
    // The second document has no Life, and none may remain from the first: documents are replaced,
    // not merged. The count stays at 2 because dev1 is still one row.
    ASSERT_TRUE(store_->Put("dev1", R"({"Coin":3})").ok());

    ASSERT_TRUE(store_->Get("dev1", &document).ok());
    EXPECT_EQ(document, R"({"Coin":3})");
    ASSERT_TRUE(store_->Get("dev2", &document).ok());
    EXPECT_EQ(document, R"({"Coin":9})");
    std::int64_t count = 0;
    ASSERT_TRUE(store_->CountDocuments(&count).ok());
    EXPECT_EQ(count, 2);
}

TEST_P(StoreTest, TextWithQuotesAndUnicodeIsKeptByteForByte)
{
    // A single quote, a semicolon, an SQL comment, an escaped double quote and a three-byte UTF-8
    // character: text that would break a statement it was pasted into.
    const std::string tricky = "{\"a\":\"it's; DROP TABLE documents; -- \\\" \xe2\x82\xb9\"}";
    ASSERT_TRUE(store_->Put("quote_dev", tricky).ok());
    std::string document;
    ASSERT_TRUE(store_->Get("quote_dev", &document).ok());
    EXPECT_EQ(document, tricky);
}

TEST_P(StoreTest, ConcurrentWritersEachLandWhole)
{
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&, t] {
            // Put returns after its write is done, so the writes of one thread to its own key keep
            // their order and the last, 24, must remain. Only writes of different keys compete.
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

TEST_P(StoreTest, RedemptionIsWrittenPendingWithItsFields)
{
    ASSERT_TRUE(store_->Put("dev1", "{}").ok());
    Redemption request = Request("dev1", 10);
    request.is_indian = true;
    // The new row's id is written back into the request, which is how the tests name it in later
    // decisions.
    ASSERT_TRUE(store_->SubmitRedemption(&request, AllowAll()).ok());
    EXPECT_GT(request.id, 0);

    std::vector<Redemption> listed;
    // No state given lists the redemptions of all states.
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

TEST_P(StoreTest, RedemptionRefusalsWriteNothing)
{
    // No document is stored for this device, so the request fails before there is anything to
    // check.
    Redemption request = Request("nobody");
    EXPECT_TRUE(store_->SubmitRedemption(&request, AllowAll()).IsNotFound());

    ASSERT_TRUE(store_->Put("poor", R"({"Doller":1})").ok());
    RedemptionRules rules = AllowAll();
    std::string seen;
    rules.check_document = [&](std::string_view document) {
        // The view is copied, because `seen` is compared after the check has returned.
        seen = document;
        return Status::Refused("balance too low");
    };
    request = Request("poor");
    // The check's own status comes back to the caller, and the listing below shows that neither
    // refusal left a row.
    EXPECT_TRUE(store_->SubmitRedemption(&request, rules).IsRefused());
    EXPECT_EQ(seen, R"({"Doller":1})");

    std::vector<Redemption> listed;
    ASSERT_TRUE(store_->ListRedemptions(std::nullopt, &listed).ok());
    EXPECT_TRUE(listed.empty());
}

TEST_P(StoreTest, OnePendingPerDeviceAndDecisionsFreeTheDevice)
{
    ASSERT_TRUE(store_->Put("dev1", "{}").ok());
    ASSERT_TRUE(store_->Put("dev2", "{}").ok());
    Redemption first = Request("dev1"), second = Request("dev1"), other = Request("dev2");
    // Trace: `first` is pending, so `second` of the same device is refused while `other` passes.
    // Approving `first` frees dev1 and `second` is accepted, which leaves two pending and one
    // approved.
    ASSERT_TRUE(store_->SubmitRedemption(&first, AllowAll()).ok());
    EXPECT_TRUE(store_->SubmitRedemption(&second, AllowAll()).IsRefused());
    EXPECT_TRUE(store_->SubmitRedemption(&other, AllowAll()).ok());

    ASSERT_TRUE(store_->DecideRedemption(first.id, Redemption::kApproved, "test").ok());
    EXPECT_TRUE(store_->DecideRedemption(first.id, Redemption::kRejected, "test").IsNotFound()) << "decided once only";
    // Pending is no decision, so it is an invalid argument; a decided or unknown id is not found
    // instead.
    EXPECT_TRUE(store_->DecideRedemption(first.id, Redemption::kPending, "test").IsInvalidArgument());
    EXPECT_TRUE(store_->DecideRedemption(9999, Redemption::kApproved, "test").IsNotFound());
    EXPECT_TRUE(store_->SubmitRedemption(&second, AllowAll()).ok());

    std::map<int, std::int64_t> counts;
    ASSERT_TRUE(store_->CountRedemptionsByState(&counts).ok());
    EXPECT_EQ(counts[Redemption::kPending], 2);
    EXPECT_EQ(counts[Redemption::kApproved], 1);
    EXPECT_EQ(Pending(), 2);
}

TEST_P(StoreTest, RequestsPerWindowAreLimited)
{
    ASSERT_TRUE(store_->Put("dev1", "{}").ok());
    // Each request is rejected at once, so none is pending when the third arrives. Its refusal can
    // then only come from the limit of 2, which counts decided requests too.
    for (int i = 0; i < 2; ++i) {
        Redemption request = Request("dev1");
        ASSERT_TRUE(store_->SubmitRedemption(&request, AllowAll(2)).ok());
        ASSERT_TRUE(store_->DecideRedemption(request.id, Redemption::kRejected, "test").ok());
    }
    Redemption third = Request("dev1");
    Status status = store_->SubmitRedemption(&third, AllowAll(2));
    EXPECT_TRUE(status.IsRefused());
    // The message tells this refusal apart from the one for a pending request.
    EXPECT_EQ(status.message(), "too many requests");

    RedemptionRules expired = AllowAll(2);
    expired.window_seconds = -10;  // every earlier request lies outside the window
    EXPECT_TRUE(store_->SubmitRedemption(&third, expired).ok());
}

TEST_P(StoreTest, ConcurrentRequestsOfOneDeviceLeaveOnePending)
{
    ASSERT_TRUE(store_->Put("dev1", "{}").ok());
    std::atomic<int> accepted = 0;
    std::vector<std::thread> clients;
    for (int t = 0; t < 6; ++t)
        clients.emplace_back([&] {
            Redemption request = Request("dev1");
            // With a limit of 100 for six threads the window cannot refuse anyone, so only the
            // rule of one pending request decides. The check and the insert must act as one step,
            // or two threads could both see none pending.
            if (store_->SubmitRedemption(&request, AllowAll(100)).ok()) ++accepted;
        });
    for (auto& c : clients) c.join();
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(Pending(), 1);
}

// Reads the balance out of the stored text. The key with its quotes and colon is 9 characters
// long, and stod stops at the comma or brace after the number: {"Coin":4,"Doller":12} gives 12. A
// document without the key gives -1.
double StoredBalance(Store& store, const std::string& device)
{
    std::string document;
    EXPECT_TRUE(store.Get(device, &document).ok());
    auto at = document.find("\"Doller\":");
    return at == std::string::npos ? -1 : std::stod(document.substr(at + 9));
}

TEST_P(StoreTest, AcceptedRequestIsPaidOnceAndARejectionGivesItBackOnce)
{
    ASSERT_TRUE(store_->Put("dev1", R"({"Coin":4,"Doller":12})").ok());
    Redemption paid = Request("dev1", 5), rejected = Request("dev1", 5);
    // The debit happens on submission, not on approval: 12 - 5 = 7. The second request brings 7 to
    // 2, and its rejection brings 2 back to 7.
    ASSERT_TRUE(store_->SubmitRedemption(&paid, AllowAll()).ok());
    EXPECT_EQ(paid.ledger_entry, 1);
    EXPECT_DOUBLE_EQ(StoredBalance(*store_, "dev1"), 7);
    ASSERT_TRUE(store_->DecideRedemption(paid.id, Redemption::kApproved, "test").ok());
    EXPECT_DOUBLE_EQ(StoredBalance(*store_, "dev1"), 7) << "approving moves no money";

    ASSERT_TRUE(store_->SubmitRedemption(&rejected, AllowAll()).ok());
    EXPECT_DOUBLE_EQ(StoredBalance(*store_, "dev1"), 2);
    ASSERT_TRUE(store_->DecideRedemption(rejected.id, Redemption::kRejected, "test").ok());
    // A repeated rejection finds nothing to decide, so the 5 is not given back twice.
    EXPECT_TRUE(store_->DecideRedemption(rejected.id, Redemption::kRejected, "test").IsNotFound());
    EXPECT_DOUBLE_EQ(StoredBalance(*store_, "dev1"), 7);

    std::string document;
    ASSERT_TRUE(store_->Get("dev1", &document).ok());
    // The first 9 characters end right after the value of Coin.
    EXPECT_EQ(document.substr(0, 9), R"({"Coin":4)") << "the other keys stay as they were";

    std::vector<LedgerEntry> entries;
    ASSERT_TRUE(store_->ListLedger("dev1", &entries).ok());
    ASSERT_EQ(entries.size(), 3u);
    struct Expected {
        std::int64_t amount;
        double balance;
        const char* reason;
        std::int64_t redemption;
    };
    // The expected `balance` is the one after the entry. The approval has no entry, and the refund
    // names the same redemption as its debit.
    const Expected expected[] = {
        {-5, 7, "redeemed", paid.id}, {-5, 2, "redeemed", rejected.id}, {5, 7, "rejected", rejected.id}};
    for (size_t i = 0; i < entries.size(); ++i) {
        // Entry numbers start at 1 and run without gaps.
        EXPECT_EQ(entries[i].entry, static_cast<std::int64_t>(i + 1));
        EXPECT_EQ(entries[i].android_id, "dev1");
        EXPECT_EQ(entries[i].amount, expected[i].amount);
        EXPECT_DOUBLE_EQ(entries[i].balance, expected[i].balance);
        EXPECT_EQ(entries[i].reason, expected[i].reason);
        EXPECT_EQ(entries[i].redemption_id, expected[i].redemption);
    }
}

TEST_P(StoreTest, AStaleCopyGetsTheLedgerEntriesItLacks)
{
    ASSERT_TRUE(store_->Put("dev1", R"({"Doller":12})").ok());
    Redemption rejected = Request("dev1", 5), pending = Request("dev1", 2);
    ASSERT_TRUE(store_->SubmitRedemption(&rejected, AllowAll()).ok());                       // entry 1: -5
    ASSERT_TRUE(store_->DecideRedemption(rejected.id, Redemption::kRejected, "test").ok());  // entry 2: +5
    ASSERT_TRUE(store_->SubmitRedemption(&pending, AllowAll()).ok());                        // entry 3: -2

    struct Case {
        std::optional<std::int64_t> seen;
        double stored;
        std::int64_t added;
    };
    // The same copy, sent as holding the entries up to `seen`: it gets the amounts of the later ones.
    const Case cases[] = {{0, 10, -2}, {1, 15, 3}, {2, 10, -2}, {3, 12, 0}, {std::nullopt, 12, 0}, {99, 12, 0}};
    // A copy with 12 that has seen entry 1 lacks +5 and -2, so 3 is added and 15 stored. Having
    // seen 0 it lacks -5, +5 and -2, which makes 10. With no number, or one past the last entry,
    // nothing is added. Each case sends the whole document again, so the order of the cases does
    // not matter.
    for (const Case& c : cases) {
        LedgerCatchUp catch_up;
        ASSERT_TRUE(store_->PutAfterLedger("dev1", R"({"Doller":12})", 12, c.seen, &catch_up).ok());
        // Storing a copy adds no entry of its own, so the last one stays 3 throughout.
        EXPECT_EQ(catch_up.last_entry, 3);
        EXPECT_EQ(catch_up.added, c.added) << c.seen.value_or(-1);
        EXPECT_DOUBLE_EQ(StoredBalance(*store_, "dev1"), c.stored) << c.seen.value_or(-1);
    }

    std::string document;
    std::int64_t last_entry = 0;
    ASSERT_TRUE(store_->GetWithLedger("dev1", &document, &last_entry).ok());
    EXPECT_EQ(last_entry, 3);
    ASSERT_TRUE(store_->GetWithLedger("nobody", &document, &last_entry).IsNotFound());
    // The same sum without sending a document: after entry 1 come +5 and -2, which make 3.
    LedgerCatchUp after_first;
    ASSERT_TRUE(store_->CatchUpLedger("dev1", 1, &after_first).ok());
    EXPECT_EQ(after_first.last_entry, 3);
    EXPECT_EQ(after_first.added, 3);
}

TEST_P(StoreTest, DebitsOfManyDevicesAtOnceEachLandOnce)
{
    std::vector<std::thread> clients;
    for (int t = 0; t < 4; ++t)
        clients.emplace_back([&, t] {
            std::string device = "d" + std::to_string(t);
            ASSERT_TRUE(store_->Put(device, R"({"Doller":30})").ok());
            // The copy always says 30 with no entry seen, so the store must subtract everything so
            // far. The rounds leave 25, then 20 and back to 25 through the rejection, then 20. In
            // the last round the four entries -5, -5, +5, -5 add up to -10.
            for (int i = 0; i < 3; ++i) {
                Redemption request = Request(device, 5);
                ASSERT_TRUE(store_->SubmitRedemption(&request, AllowAll(100)).ok());
                LedgerCatchUp catch_up;
                ASSERT_TRUE(store_->PutAfterLedger(device, R"({"Doller":30})", 30, 0, &catch_up).ok());
                int state = i == 1 ? Redemption::kRejected : Redemption::kApproved;
                ASSERT_TRUE(store_->DecideRedemption(request.id, state, "test").ok());
            }
        });
    for (auto& c : clients) c.join();
    for (int t = 0; t < 4; ++t) EXPECT_DOUBLE_EQ(StoredBalance(*store_, "d" + std::to_string(t)), 20);
    std::vector<LedgerEntry> all;
    // An empty device lists the entries of all devices: four each for four devices, 16.
    ASSERT_TRUE(store_->ListLedger("", &all).ok());
    EXPECT_EQ(all.size(), 16u);
}

TEST_P(StoreTest, DocumentsSurviveReopening)
{
    ASSERT_TRUE(store_->Put("dev1", R"({"Coin":7})").ok());
    // Closed before it is opened again, so the document has to come from the database and not from
    // a store still open.
    store_.reset();
    store_ = stores_.OpenStore();
    std::string document;
    ASSERT_TRUE(store_->Get("dev1", &document).ok());
    EXPECT_EQ(document, R"({"Coin":7})");
}

TEST_P(StoreTest, BalanceHistoryKeepsEveryChangeOfTheStoredBalance)
{
    // Stores a copy as a client would, with the balance both in the text and as a number. The
    // number is a float widened to double, so 0.1f is not the same value as 0.1.
    auto save = [&](const std::string& device, float doller, std::optional<std::int64_t> seen = std::nullopt) {
        LedgerCatchUp catch_up;
        std::string document = "{\"Doller\":" + std::to_string(doller) + "}";
        ASSERT_TRUE(store_->PutAfterLedger(device, document, doller, seen, &catch_up).ok());
    };
    save("dev1", 0);
    save("dev1", 0);  // unchanged: no row
    save("dev2", 7);
    save("dev1", 20);
    Redemption rejected = Request("dev1", 5), pending = Request("dev1", 5);
    ASSERT_TRUE(store_->SubmitRedemption(&rejected, AllowAll()).ok());                       // 15, entry 1
    ASSERT_TRUE(store_->DecideRedemption(rejected.id, Redemption::kRejected, "test").ok());  // 20, entry 2
    ASSERT_TRUE(store_->SubmitRedemption(&pending, AllowAll()).ok());                        // 15, entry 3
    save("dev1", 20, 2);  // a copy from before the last debit is stored as 15: nothing new
    save("dev1", 25, 2);  // one that converted coins meanwhile adds its 5 to the 15
    save("dev1", 0.1f);   // a float balance comes back as it went in
    ASSERT_TRUE(store_->Put("dev1", R"({"Doller":99})").ok()) << "a plain Put is a tool's, outside the history";

    std::vector<BalanceChange> history;
    ASSERT_TRUE(store_->ListBalanceHistory("dev1", &history).ok());
    std::vector<std::pair<double, std::string>> seen;
    for (const auto& change : history) seen.emplace_back(change.doller, change.source);
    // Seven rows from more changes than that: the repeated 0 and the copy caught up to 15 leave
    // the balance as it was and add none, and the plain Put is not recorded. The copy of 25 lacks
    // entry 3, -5, and is recorded as 20.
    EXPECT_EQ(seen, (std::vector<std::pair<double, std::string>>{{0, "save"},
                                                                 {20, "save"},
                                                                 {15, "redeemed"},
                                                                 {20, "rejected"},
                                                                 {15, "redeemed"},
                                                                 {20, "save"},
                                                                 {static_cast<double>(0.1f), "save"}}));
    EXPECT_GT(history.front().at, 0);
    ASSERT_TRUE(store_->ListBalanceHistory("dev2", &history).ok());
    EXPECT_EQ(history.size(), 1u);
    ASSERT_TRUE(store_->ListBalanceHistory("nobody", &history).ok());
    EXPECT_TRUE(history.empty());
}

TEST_P(StoreTest, DecisionsAreAuditedWithTheirAddress)
{
    ASSERT_TRUE(store_->Put("dev1", "{}").ok());
    ASSERT_TRUE(store_->Put("dev2", "{}").ok());
    Redemption first = Request("dev1"), other = Request("dev2");
    ASSERT_TRUE(store_->SubmitRedemption(&first, AllowAll()).ok());
    ASSERT_TRUE(store_->SubmitRedemption(&other, AllowAll()).ok());
    // The last argument is where the decision came from: a client's address, or a fixed text for
    // decisions made on the command line.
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
    // The request of dev2 was submitted but not decided, and submitting alone leaves no audit row.
    ASSERT_TRUE(store_->ListAudit("dev2", &audit).ok());
    EXPECT_TRUE(audit.empty());

    std::vector<Redemption> listed;
    ASSERT_TRUE(store_->ListRedemptions(std::nullopt, &listed).ok());
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_GE(listed[0].decided_at, listed[0].created_at);
    // The list is in order of submission, so index 1 is the request of dev2.
    EXPECT_EQ(listed[1].decided_at, 0) << "still pending";
}

// Keeps every connection that writes busy inside a redemption's check, so that the calls made
// meanwhile queue up and are taken together once it lets go.
class BusyStore {
public:
    // Returns once all holders are inside their checks. Each has a device of its own, since a
    // second pending request of one device would be refused, perhaps without reaching the check.
    BusyStore(Store& store, int holders)
    {
        for (int i = 0; i < holders; ++i) {
            std::string device = "holder" + std::to_string(holders_made_++);  // a pending request each
            EXPECT_TRUE(store.Put(device, "{}").ok());
            holders_.emplace_back([this, &store, device] {
                RedemptionRules rules = AllowAll();
                // Signals that the connection is taken, then blocks until Release. The submission
                // cannot finish before the check returns.
                rules.check_document = [this](std::string_view) {
                    entered_.release();
                    released_.wait();
                    return Status::OK();
                };
                Redemption request = Request(device);
                EXPECT_TRUE(store.SubmitRedemption(&request, rules).ok());
            });
        }
        // Without this wait a call made right after construction could find a connection still
        // free and be taken alone.
        for (int i = 0; i < holders; ++i) entered_.acquire();
    }
    // Leaving the scope lets the queued calls run, so callers queue inside a block and collect the
    // answers after it.
    ~BusyStore() { Release(); }

    // May be called more than once: a promise can be set only once, hence the flag, and the joined
    // threads are cleared so that they are not joined again. It returns when the holders'
    // redemptions are finished.
    void Release()
    {
        if (!holders_.empty() && !let_go_) {
            let_go_ = true;
            release_.set_value();
        }
        for (auto& holder : holders_) holder.join();
        holders_.clear();
    }

private:
    std::counting_semaphore<16> entered_{0};
    // Declared before `released_`, which is made from it. The future is shared because several
    // holders wait for the same signal.
    std::promise<void> release_;
    std::shared_future<void> released_ = release_.get_future().share();
    bool let_go_ = false;
    std::vector<std::thread> holders_;
    // Counts on across instances, so two of them on one store do not reuse a device that still has
    // a pending request. Only the constructor touches it, outside the holder threads.
    static inline int holders_made_ = 0;
};

// SQLite writes on one connection; PostgreSQL on each of its connections.
int WritingConnections(const TestStores& stores)
{
    return stores.Settings().store == "postgres" ? stores.Settings().threads : 1;
}

TEST_P(StoreTest, WritesTakenTogetherEachGetTheirOwnAnswer)
{
    ASSERT_TRUE(store_->Put("payer", R"({"Doller":12})").ok());
    Redemption paid = Request("payer", 5);
    ASSERT_TRUE(store_->SubmitRedemption(&paid, AllowAll()).ok());  // entry 1: -5

    struct Write {
        std::string id;
        std::string document;
        double doller;
        std::optional<std::int64_t> seen;
        bool stored;
    };
    // The writes mix failure and success, and "g1" and "payer" come twice. "g1" claims to have
    // seen entry 1 while its ledger is empty, which adds nothing, so 3 is stored.
    const std::vector<Write> writes = {
        {"g1", R"({"Doller":1})", 1, std::nullopt, true},
        {"payer", "not a record", 12, 0, false},  // lacks entry 1 and cannot take it: fails alone
        {"g2", R"({"Doller":2})", 2, std::nullopt, true},
        {"payer", R"({"Doller":12})", 12, 0, true},  // lacks entry 1: stored as 7
        {"g1", R"({"Doller":3})", 3, 1, true},       // the later write of a device wins
    };
    std::vector<std::promise<std::pair<Status, LedgerCatchUp>>> answers(writes.size());
    {
        // The block matters: all calls are queued while the connections are held, and the end of
        // the block lets them go.
        BusyStore busy(*store_, WritingConnections(stores_));
        for (size_t i = 0; i < writes.size(); ++i)
            store_->PutAfterLedgerAsync(writes[i].id, writes[i].document, writes[i].doller, writes[i].seen,
                                        [&answers, i](Status status, const LedgerCatchUp& catch_up) {
                                            // The callback may run on another thread after the
                                            // loop has moved on, so it takes `i` by value.
                                            // `answers` outlives it, because the futures are
                                            // waited for below.
                                            answers[i].set_value({status, catch_up});
                                        });
    }
    for (size_t i = 0; i < writes.size(); ++i) {
        auto [status, catch_up] = answers[i].get_future().get();
        EXPECT_EQ(status.ok(), writes[i].stored) << i << ": " << status.ToString();
        if (writes[i].id == "payer" && status.ok()) {
            EXPECT_EQ(catch_up.last_entry, 1);
            EXPECT_EQ(catch_up.added, -5);
        }
    }
    // The bad copy left no trace, and the good one lacked entry 1: 12 - 5 = 7.
    EXPECT_DOUBLE_EQ(StoredBalance(*store_, "payer"), 7);
    EXPECT_DOUBLE_EQ(StoredBalance(*store_, "g1"), 3);
    EXPECT_DOUBLE_EQ(StoredBalance(*store_, "g2"), 2);
    std::vector<BalanceChange> history;
    ASSERT_TRUE(store_->ListBalanceHistory("g1", &history).ok());
    // Both writes of "g1" are recorded, although they were taken together and only the later one
    // remains as the document.
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].doller, 1);
    EXPECT_EQ(history[1].doller, 3);
    ASSERT_TRUE(store_->ListBalanceHistory("payer", &history).ok());
    EXPECT_EQ(history.size(), 1u) << "the copy stored as 7 matches the balance the redemption left";
}

// One write for PutTogether. `seen` counts only when `doller` is set, as a plain Put knows nothing
// of the ledger.
struct QueuedWrite {
    std::string id;
    std::string document;
    std::optional<double> doller;  // none: a plain Put
    std::optional<std::int64_t> seen;
};

// Queues the writes while every writing connection is busy, so that they are taken together,
// and gives their answers in order.
std::vector<std::pair<Status, LedgerCatchUp>> PutTogether(Store& store, int writing_connections,
                                                          const std::vector<QueuedWrite>& writes)
{
    // Sized once and never grown, so the references held by the callbacks stay valid.
    std::vector<std::promise<std::pair<Status, LedgerCatchUp>>> promises(writes.size());
    {
        BusyStore busy(store, writing_connections);
        for (size_t i = 0; i < writes.size(); ++i) {
            const QueuedWrite& write = writes[i];
            auto& answer = promises[i];
            if (write.doller)
                store.PutAfterLedgerAsync(write.id, write.document, *write.doller, write.seen,
                                          [&answer](Status status, const LedgerCatchUp& catch_up) {
                                              answer.set_value({status, catch_up});
                                          });
            else
                store.PutAsync(write.id, write.document, [&answer](Status status) {
                    // A plain Put reports no ledger position, so its place in the answers gets an
                    // empty one.
                    answer.set_value({status, LedgerCatchUp{}});
                });
        }
    }
    std::vector<std::pair<Status, LedgerCatchUp>> answers;
    // Waits in the order of the writes, whatever order they were answered in.
    for (auto& promise : promises) answers.push_back(promise.get_future().get());
    return answers;
}

// The recorded balances of a device, oldest first.
std::vector<double> HistoryOf(Store& store, const std::string& device)
{
    std::vector<BalanceChange> history;
    EXPECT_TRUE(store.ListBalanceHistory(device, &history).ok());
    std::vector<double> dollers;
    for (const auto& change : history) dollers.push_back(change.doller);
    return dollers;
}

TEST_P(StoreTest, WritesOfDevicesOnceEachTakenTogetherKeepTheLedgerAndHistoryRules)
{
    // A caller that does not need the catch-up may pass null for it.
    ASSERT_TRUE(store_->PutAfterLedger("same", R"({"Doller":4})", 4, std::nullopt, nullptr).ok());
    ASSERT_TRUE(store_->PutAfterLedger("lagging", R"({"Doller":12})", 12, std::nullopt, nullptr).ok());
    Redemption paid = Request("lagging", 5);
    ASSERT_TRUE(store_->SubmitRedemption(&paid, AllowAll()).ok());  // entry 1: -5, balance 7

    // Every copy holds its ledger.
    auto answers = PutTogether(*store_, WritingConnections(stores_),
                               {{"same", R"({"Doller":4})", 4, std::nullopt},              // unchanged: no row
                                {"fresh", R"({"Doller":6})", 6, std::nullopt},             // first balance: a row
                                {"plain", R"({"Doller":8})", std::nullopt, std::nullopt},  // a tool's: no row
                                {"lagging", R"({"Doller":7})", 7, 1}});                    // holds entry 1: no row
    for (const auto& [status, catch_up] : answers) EXPECT_TRUE(status.ok()) << status.ToString();
    EXPECT_EQ(answers[3].second.last_entry, 1);
    EXPECT_EQ(answers[3].second.added, 0);

    // One copy lacks an entry: it is caught up, and the others are stored as they are.
    answers = PutTogether(*store_, WritingConnections(stores_),
                          {{"same", R"({"Doller":5})", 5, std::nullopt}, {"lagging", R"({"Doller":7})", 7, 0}});
    for (const auto& [status, catch_up] : answers) EXPECT_TRUE(status.ok()) << status.ToString();
    EXPECT_EQ(answers[1].second.last_entry, 1);
    EXPECT_EQ(answers[1].second.added, -5);

    EXPECT_DOUBLE_EQ(StoredBalance(*store_, "same"), 5);
    EXPECT_DOUBLE_EQ(StoredBalance(*store_, "fresh"), 6);
    EXPECT_DOUBLE_EQ(StoredBalance(*store_, "plain"), 8);
    EXPECT_DOUBLE_EQ(StoredBalance(*store_, "lagging"), 2);
    // "same" has its first 4 and the later 5; the repeated 4 between them left no row.
    EXPECT_EQ(HistoryOf(*store_, "same"), (std::vector<double>{4, 5}));
    EXPECT_EQ(HistoryOf(*store_, "fresh"), (std::vector<double>{6}));
    EXPECT_TRUE(HistoryOf(*store_, "plain").empty());
    // In turn the first save, the redemption's debit and the copy that was caught up; the copy of
    // 7 that already held entry 1 changed nothing.
    EXPECT_EQ(HistoryOf(*store_, "lagging"), (std::vector<double>{12, 7, 2}));
}

TEST_P(StoreTest, ReadsTakenTogetherEachGetTheirOwnDocument)
{
    ASSERT_TRUE(store_->Put("a", R"({"Coin":1})").ok());
    ASSERT_TRUE(store_->Put("b", R"({"Doller":9})").ok());
    Redemption paid = Request("b", 5);
    ASSERT_TRUE(store_->SubmitRedemption(&paid, AllowAll()).ok());  // entry 1 of b

    struct Read {
        std::string id;
        bool found;
        std::string document;
        std::int64_t last_entry;
    };
    // One device is asked for twice and a missing one stands in the middle, so answers handed out
    // by position among the rows found would go to the wrong reader. The balance of "b" is 9 - 5 =
    // 4 after its entry 1.
    const std::vector<Read> reads = {{"a", true, R"({"Coin":1})", 0},
                                     {"nobody", false, "", 0},
                                     {"b", true, R"({"Doller":4})", 1},
                                     {"a", true, R"({"Coin":1})", 0}};
    // Queued one by one while the store is busy, and handed over as one batch.
    std::vector<std::promise<DocumentRead>> queued(reads.size());
    {
        BusyStore busy(*store_, WritingConnections(stores_));
        for (size_t i = 0; i < reads.size(); ++i)
            store_->GetWithLedgerAsync(reads[i].id,
                                       [&queued, i](Status status, std::string document, std::int64_t last) {
                                           // The id stays empty, as the place in `queued` already
                                           // says whose answer it is.
                                           queued[i].set_value({"", status, std::move(document), last});
                                       });
    }
    std::vector<DocumentRead> batch(reads.size());
    for (size_t i = 0; i < reads.size(); ++i) {
        batch[i].id = reads[i].id;
        // Old text in the slot must be replaced by the document read, not added to.
        batch[i].document = "left from an earlier read";
    }
    store_->GetManyWithLedger(batch);

    for (size_t i = 0; i < reads.size(); ++i) {
        // Both ways of reading must give the same answer for the same place.
        for (const DocumentRead& answer : {queued[i].get_future().get(), batch[i]}) {
            ASSERT_EQ(answer.status.ok(), reads[i].found) << reads[i].id << ": " << answer.status.ToString();
            if (!answer.status.ok()) {
                EXPECT_TRUE(answer.status.IsNotFound());
                continue;
            }
            EXPECT_EQ(answer.document, reads[i].document) << reads[i].id;
            EXPECT_EQ(answer.last_entry, reads[i].last_entry) << reads[i].id;
        }
    }
}

INSTANTIATE_FOR_BOTH_STORES(StoreTest);

// SQLite keeps any bytes as text; PostgreSQL refuses what is not UTF-8, and only that write fails.
TEST(PostgresStoreTest, AWriteTheDatabaseRefusesFailsAloneAmongOthersTakenTogether)
{
    // The byte 0xff occurs nowhere in valid UTF-8, so the middle write is refused by the database
    // itself. A failed statement spoils a PostgreSQL transaction, so the writes on either side
    // have to be kept apart from it.
    TestStores stores("postgres");
    if (!stores.Available()) GTEST_SKIP() << "TRIVEXA_TEST_POSTGRES_URL not set";
    auto store = stores.OpenStore();
    auto answers = PutTogether(*store, WritingConnections(stores),
                               {{"before", R"({"Doller":1})", 1, std::nullopt},
                                {"broken", "{\"Name\":\"\xff\"}", 2, std::nullopt},
                                {"after", R"({"Doller":3})", 3, std::nullopt}});
    EXPECT_TRUE(answers[0].first.ok()) << answers[0].first.ToString();
    EXPECT_FALSE(answers[1].first.ok());
    EXPECT_TRUE(answers[2].first.ok()) << answers[2].first.ToString();
    std::string document;
    EXPECT_TRUE(store->Get("broken", &document).IsNotFound());
    // The refused write leaves neither a document nor a history row.
    EXPECT_TRUE(HistoryOf(*store, "broken").empty());
    EXPECT_DOUBLE_EQ(StoredBalance(*store, "after"), 3);
    EXPECT_EQ(HistoryOf(*store, "after"), (std::vector<double>{3}));
}

// A redemption's check runs inside the write transaction: holding it holds the writer.
TEST(SqliteStoreTest, WritesQueueWithoutAThreadEachWhileACommitIsUnderWay)
{
    TestStores stores("sqlite");
    auto store = stores.OpenStore();
    ASSERT_TRUE(store->Put("dev1", "{}").ok());
    std::promise<void> entered, release;
    RedemptionRules rules = AllowAll();
    // Tells the test that the write transaction is open, then holds it open until `release` is
    // set. The promise can be set once, which fits a check that runs for one submission.
    rules.check_document = [&](std::string_view) {
        entered.set_value();
        release.get_future().wait();
        return Status::OK();
    };
    std::thread redemption([&] {
        Redemption request = Request("dev1");
        EXPECT_TRUE(store->SubmitRedemption(&request, rules).ok());
    });
    // Only from here on is the writer known to be busy.
    entered.get_future().wait();

    constexpr int kWrites = 20;
    // Atomic because the callbacks may run on another thread than this one, which reads the
    // counts.
    std::atomic<int> answered = 0, committed = 0;
    for (int i = 0; i < kWrites; ++i)  // all from this one thread, none waiting for its commit
        store->PutAsync("q" + std::to_string(i), "{\"i\":" + std::to_string(i) + "}", [&](Status status) {
            ++answered;
            if (status.ok()) ++committed;
        });
    // PutAsync must have returned for all twenty calls by now, although the redemption still holds
    // the writer.
    EXPECT_EQ(answered, 0) << "answered before the writer was free";

    release.set_value();
    redemption.join();
    ASSERT_TRUE(store->Put("last", "{}").ok());  // a synchronous write is answered after those before it
    EXPECT_EQ(committed, kWrites);
    std::string document;
    // The last queued document shows that the text was kept along with the callback, as the
    // strings passed in were temporaries.
    ASSERT_TRUE(store->Get("q19", &document).ok());
    EXPECT_EQ(document, "{\"i\":19}");
}

}  // namespace
