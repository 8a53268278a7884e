/*
 * Exercises the player's stored record through the static functions of DatabaseEntity, which act
 * on the store that _THIS points to. MakeStore sets up a store from a record and optional
 * redemption settings, and Init then builds the level lists from the question counts, so
 * SetQuestions has to come before Init. Several tests write the record out as JSON before and
 * after a call to show that a failed operation changed nothing. The rest cover progress, timers,
 * chest counters, medals and index limits.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

#include "data/record/record_json.h"
#include "store_fixture.h"

namespace {

using PlayerStore = StoreFixture;

// Only the store that _THIS points to may clear it, so destroying a later one leaves the first in
// charge.
TEST_F(PlayerStore, FirstStoreCreatedWinsUntilItGoesOrIsCleared)
{
    DatabaseEntity& first = MakeStore();
    DBEntity other;
    other.Coin = 999;
    {
        DatabaseEntity second(other, RedeemEntity{});
        EXPECT_EQ(DatabaseEntity::_THIS, &first);
        // The first store's record has no coins and the second's has 999, so 0 shows which of them
        // answers.
        EXPECT_EQ(DatabaseEntity::coin(), 0);
    }
    EXPECT_EQ(DatabaseEntity::_THIS, &first);
    store.reset();
    EXPECT_EQ(DatabaseEntity::_THIS, nullptr);

    MakeStore();
    // Clears the pointer although the store object is still alive. After that the static functions
    // throw std::logic_error, as there is no record to work on.
    DatabaseEntity::ClearInstance();
    EXPECT_EQ(DatabaseEntity::_THIS, nullptr);
    EXPECT_THROW(DatabaseEntity::coin(), std::logic_error);
}

// Values are written as given, even a negative coin count, so any limit has to be kept by the
// caller.
TEST_F(PlayerStore, PropertiesReadAndWriteTheirFieldsWithoutChecks)
{
    RedeemEntity redeem;
    redeem.IsIndian = true;
    MakeStore(FreshRecord(), redeem);
    DatabaseEntity::set_coin(-5);
    DatabaseEntity::set_life(3);
    DatabaseEntity::set_bomb(2);
    DatabaseEntity::set_hint(1);
    DatabaseEntity::set_pass(7);
    DatabaseEntity::set_doller(2.5f);
    DatabaseEntity::set_downloadSize(42);
    EXPECT_EQ(DatabaseEntity::mobileNo(), "");
    DatabaseEntity::set_mobileNo("9876543210");
    EXPECT_TRUE(DatabaseEntity::isIndian());
    DatabaseEntity::set_isIndian(false);

    // Looking at the fields directly shows that a setter reached the record, and not just that the
    // getter agrees with it.
    const DBEntity& record = store->dB;
    EXPECT_EQ(record.Coin, -5);
    EXPECT_EQ(DatabaseEntity::coin(), -5);
    EXPECT_EQ(DatabaseEntity::life(), 3);
    EXPECT_EQ(DatabaseEntity::bomb(), 2);
    EXPECT_EQ(DatabaseEntity::hint(), 1);
    EXPECT_EQ(DatabaseEntity::pass(), 7);
    EXPECT_EQ(DatabaseEntity::doller(), 2.5f);
    EXPECT_EQ(record.DownloadSize, 42);
    EXPECT_EQ(store->redeemEntity.MobileNo, "9876543210");
    EXPECT_FALSE(store->redeemEntity.IsIndian);
    // levelQuestionList gives the number of level sizes, while levelQuestion gives one of them by
    // an index from 0. The fresh record has the sizes 5, 8 and 10.
    EXPECT_EQ(DatabaseEntity::levelQuestionList(), 3);
    EXPECT_EQ(DatabaseEntity::levelQuestion(2), 10);
}

TEST_F(PlayerStore, InitOnAnEmptyRecordBuildsEveryCategoryFromItsQuestionCount)
{
    // Levels are added until their sizes cover the questions, and the last size repeats. For 40
    // questions, 5 + 8 + 10 + 10 is 33 and one more 10 makes 43, so there are five levels. For 6
    // questions, 5 is too few and 5 + 8 is enough.
    SetQuestions(QuestionName::Food, 40);
    SetQuestions(QuestionName::Science, 6);
    MakeStore();
    DatabaseEntity::Init();

    // The number in the log line is the count of categories before Init adds any.
    EXPECT_TRUE(engine::Log::Contains("ADV : 0"));
    ASSERT_EQ(DatabaseEntity::Count_MainLevelEntity(), 15);
    const SubLevelEntity& food = store->dB.NoOfSubLevel[Index(QuestionName::Food)];
    EXPECT_EQ(food.NoOfLevel, (std::vector<int>{5, 8, 10, 10, 10}));
    EXPECT_EQ(food.CompleteLevel, (std::vector<int>(5, 0)));
    // Timers and completed counts run parallel to the level sizes, so the three lists must have
    // the same length.
    EXPECT_EQ(food.LevelTimer.size(), 5u);
    EXPECT_EQ(food.CompletedSubLevel, 0);
    EXPECT_EQ(food.CompletedSubQuestion, 0);
    EXPECT_EQ(store->dB.NoOfSubLevel[Index(QuestionName::Science)].NoOfLevel, (std::vector<int>{5, 8}));
    // No questions: one level of the first size.
    EXPECT_EQ(store->dB.NoOfSubLevel[Index(QuestionName::Logo)].NoOfLevel, (std::vector<int>{5}));
}

TEST_F(PlayerStore, InitOnACompleteRecordOnlyWritesTheLogLine)
{
    SetQuestions(QuestionName::Food, 40);
    MakeStore();
    DatabaseEntity::Init();
    const std::string before = RecordJson::Write(store->dB);
    // Drops the first Init's line, so that the comparison below sees the second run alone.
    engine::Log::Clear();
    DatabaseEntity::Init();
    EXPECT_EQ(RecordJson::Write(store->dB), before);
    EXPECT_EQ(engine::Log::Lines(), (std::deque<std::string>{"ADV : 15"}));
}

TEST_F(PlayerStore, InitAfterTheBankGrewAppendsLevelsAndKeepsEarlierProgress)
{
    // Exactly 13 questions fill the sizes 5 and 8, so no third level is made.
    SetQuestions(QuestionName::Food, 13);
    MakeStore();
    DatabaseEntity::Init();
    const int food = Index(QuestionName::Food);
    DatabaseEntity::Set_CompleteLevelValue(food, 0, 5);
    DatabaseEntity::Set_CompleteLevelValue(food, 1, 3);
    DatabaseEntity::Set_CompletedSubLevelValue(food, 1);
    DatabaseEntity::Set_TimerValue(food, 0);

    // The number of levels is worked out from the new sizes alone: 20 questions at 4 each need
    // five. Two levels exist, so three are added, although the sizes then add up to 25.
    store->dB.LevelQuestion = std::vector<int>{4};
    SetQuestions(QuestionName::Food, 20);
    DatabaseEntity::Init();

    const SubLevelEntity& category = store->dB.NoOfSubLevel[static_cast<std::size_t>(food)];
    // Old levels keep the sizes they were made with; new ones take the new size.
    EXPECT_EQ(category.NoOfLevel, (std::vector<int>{5, 8, 4, 4, 4}));
    EXPECT_EQ(category.CompleteLevel, (std::vector<int>{5, 3, 0, 0, 0}));
    // The lock was started before the second Init and still shows its full time, so Init leaves
    // running timers alone.
    EXPECT_EQ(category.LevelTimer[0].LevelTime, 180);
    EXPECT_EQ(category.CompletedSubLevel, 1);
}

// A record saved before the table's last category was added: it joins with levels and no medals.
TEST_F(PlayerStore, InitCountsInACategoryTheRecordWasSavedWithout)
{
    SetQuestions(QuestionName::Activity, 20);
    DBEntity saved = FreshRecord();
    // The record counts 14 categories and its medal lists have 14 entries, one short of the
    // table's 15. Init has to bring both up to date, or the medal update at the end would throw.
    saved.TotleCategory = 14;
    saved.achiveValue = AchivementEntity{std::vector<int>(14, 2), std::vector<int>(14, 1), std::vector<int>(14, 0)};
    MakeStore(saved);
    DatabaseEntity::Init();
    EXPECT_EQ(store->dB.TotleCategory, 15);
    ASSERT_EQ(DatabaseEntity::Count_MainLevelEntity(), 15);
    EXPECT_EQ(store->dB.NoOfSubLevel[Index(QuestionName::Activity)].NoOfLevel, (std::vector<int>{5, 8, 10}));
    // Index 13 is the last category the record was saved with and keeps its 2 bronze medals; index
    // 14 is the one that joined.
    EXPECT_EQ(DatabaseEntity::Get_BronzeAchiveValue(13), 2);
    EXPECT_EQ(DatabaseEntity::Get_BronzeAchiveValue(14), 0);
    EXPECT_EQ(DatabaseEntity::Get_GoldAchiveValue(14), 0);
    DatabaseEntity::Set_AchivementUpdate();  // every category now has its medal counts
}

// Init has to find out that it can't finish before it writes anything, or a player's record would
// be left half extended.
TEST_F(PlayerStore, InitThatCannotSizeTheLevelsChangesNothing)
{
    struct Case {
        const char* name;
        std::function<void(DBEntity&)> breakRecord;
    };
    const Case cases[] = {
        {"no level sizes", [](DBEntity& r) { r.LevelQuestion.reset(); }},
        {"empty level sizes", [](DBEntity& r) { r.LevelQuestion = std::vector<int>{}; }},
        {"zero last size",
         [](DBEntity& r) {
             // A last size of 0 could be repeated for ever without covering the 11 questions,
             // since the sum stays at 5.
             r.LevelQuestion = std::vector<int>{5, 0};
         }},
        {"absurd category count", [](DBEntity& r) { r.TotleCategory = 2000000000; }},
    };
    // More questions than the first size of 5, so that Init needs a further size and meets the 0.
    SetQuestions(QuestionName::Sports, 11);
    for (const Case& c : cases) {
        DBEntity record = FreshRecord();
        c.breakRecord(record);
        MakeStore(record);
        const std::string before = RecordJson::Write(store->dB);
        // Any exception will do, because the cases fail in different ways; the unchanged record is
        // what counts.
        EXPECT_ANY_THROW(DatabaseEntity::Init()) << c.name;
        EXPECT_EQ(RecordJson::Write(store->dB), before) << c.name;
    }
}

TEST_F(PlayerStore, ReplacingTheRecordRunsInitAndKeepsARecordInitCannotExtend)
{
    SetQuestions(QuestionName::Food, 40);
    MakeStore();
    DBEntity loaded = FreshRecord();
    loaded.Coin = 77;
    loaded.TimeValue = 60;  // stored before the shipped cool-down changed: the player keeps it
    // Init isn't called here. The five levels checked below show that ReplaceRecord ran it.
    DatabaseEntity::ReplaceRecord(loaded);
    EXPECT_EQ(DatabaseEntity::coin(), 77);
    EXPECT_EQ(DatabaseEntity::Count_NoOfLevel(Index(QuestionName::Food)), 5);
    DatabaseEntity::Set_TimerValue(0, 0);
    EXPECT_EQ(DatabaseEntity::Get_TimerValue(0, 0), 60);

    // This record counts 15 categories but is given no level sizes, so Init can't extend it.
    // ReplaceRecord still takes it over, with its coins and no categories, and logs the failure
    // instead of throwing.
    DBEntity broken;
    broken.Coin = 5;
    broken.TotleCategory = 15;
    DatabaseEntity::ReplaceRecord(broken);
    EXPECT_EQ(DatabaseEntity::coin(), 5);
    EXPECT_EQ(DatabaseEntity::Count_MainLevelEntity(), 0);
    EXPECT_TRUE(engine::Log::ErrorContains("Loaded record kept without new levels"));
}

TEST_F(PlayerStore, ProgressOperationsReadAndWriteTheAddressedLevel)
{
    // 11 questions make two levels, of 5 and 8.
    SetQuestions(QuestionName::Soccer, 11);
    MakeStore();
    DatabaseEntity::Init();
    const int soccer = Index(QuestionName::Soccer);
    EXPECT_EQ(DatabaseEntity::Count_NoOfLevel(soccer), 2);
    EXPECT_EQ(DatabaseEntity::Get_NoOfLevelValue(soccer, 1), 8);
    EXPECT_EQ(DatabaseEntity::Set_CompleteLevelValue(soccer, 1, 6), 6);
    EXPECT_EQ(DatabaseEntity::Get_CompleteLevelValue(soccer, 1), 6);
    DatabaseEntity::Set_CompletedSubLevelValue(soccer, 2);
    EXPECT_EQ(DatabaseEntity::Get_CompletedSubLevelValue(soccer), 2);
    DatabaseEntity::Set_CompletedSubQuestionValue(soccer, 11);
    EXPECT_EQ(DatabaseEntity::Get_CompletedSubQuestionValue(soccer), 11);
    // Only level 1 was written, so level 0 must still be at zero.
    EXPECT_EQ(DatabaseEntity::Get_CompleteLevelValue(soccer, 0), 0);
    // All levels finished: CompletedSubLevel names no level.
    EXPECT_THROW(DatabaseEntity::Get_NoOfLevelValue(soccer, DatabaseEntity::Get_CompletedSubLevelValue(soccer)),
                 std::out_of_range);
}

// A lock starts at the record's cool-down and loses 1 with each update.
TEST_F(PlayerStore, LocksStartAtTheCoolDownAndCountPastZero)
{
    MakeStore();
    DatabaseEntity::Init();
    DatabaseEntity::Set_TimerValue(3, 0);
    EXPECT_EQ(DatabaseEntity::Get_TimerValue(3, 0), 180);
    DatabaseEntity::Set_TimerUpdate(3, 0);
    EXPECT_EQ(DatabaseEntity::Get_TimerValue(3, 0), 179);
    // This lock was never started and stands at 0. The update takes it to -1 instead of stopping,
    // so code that tests for an open lock must allow for negative values.
    DatabaseEntity::Set_TimerUpdate(4, 0);
    EXPECT_EQ(DatabaseEntity::Get_TimerValue(4, 0), -1);

    DatabaseEntity::Set_EnergyAdsTimerValue();
    EXPECT_EQ(DatabaseEntity::Get_EnergyAdsTimerValue(), 180);
    // Set to 0 by hand to reach the same edge without 180 updates.
    store->dB.adsTimer = 0;
    DatabaseEntity::Set_EnergyAdsTimerUpdate();
    EXPECT_EQ(DatabaseEntity::Get_EnergyAdsTimerValue(), -1);
}

// The counter holds the openings since the last coins. It reads 0, 1, 2, 3 and 4 over five
// openings, and at 4 the opening pays coins and resets it.
TEST_F(PlayerStore, EveryFifthOpeningOfAChestKindPaysCoinsAndOnlyItsCounterMoves)
{
    MakeStore();
    const int golden = 2;
    std::vector<bool> paidCoins;
    for (int opening = 0; opening < 10; ++opening) {
        // The counter is read before it is changed. Counting first would bring the coins one
        // opening early.
        const bool coins = DatabaseEntity::Get_chestItem_Save(golden) == 4;
        paidCoins.push_back(coins);
        if (coins) {
            DatabaseEntity::Reset_chestItem_Save(golden);
        } else {
            DatabaseEntity::Set_chestItem_Save(golden);
        }
    }
    EXPECT_EQ(paidCoins, (std::vector<bool>{false, false, false, false, true, false, false, false, false, true}));
    EXPECT_EQ(DatabaseEntity::Get_chestItem_Save(golden), 0);
    // Ten openings are two full rounds, so the golden counter is back at 0, and the other three
    // kinds never moved.
    EXPECT_EQ(store->dB.ChestItem_Save->Save_Items, (std::vector<int>{0, 0, 0, 0}));
    store->dB.BillionareChest = 50;
    store->dB.GoldenChest = 150;
    store->dB.LegendaryChest = 300;
    EXPECT_EQ(DatabaseEntity::billionareChest(), 50);
    EXPECT_EQ(DatabaseEntity::goldenChest(), 150);
    EXPECT_EQ(DatabaseEntity::legendaryChest(), 300);
}

// The three steps are for bronze, silver and gold in that order, and the last three fields are the
// medal counts expected for the given right answers.
struct MedalCase {
    std::vector<int> steps;
    int rightAnswers;
    int bronze, silver, gold;
};

// The steps add up to one round, and a full round gives one medal of each kind. What is left over
// gives another bronze or silver if it reaches that kind's own step, but gold needs the full
// round. With steps 10, 20 and 30, 75 answers are one round of 60 and 15 over: enough for a second
// bronze but not a second silver. With 59 there is no full round, so no gold.
TEST_F(PlayerStore, MedalsFollowTheRightAnswersOfEachCategory)
{
    const MedalCase cases[] = {
        {{10, 20, 30}, 75, 2, 1, 1},  {{10, 20, 30}, 25, 1, 1, 0}, {{10, 20, 30}, 9, 0, 0, 0},
        {{10, 20, 30}, 0, 0, 0, 0},   {{10, 20, 30}, 60, 1, 1, 1}, {{10, 20, 30}, 59, 1, 1, 0},
        {{10, 20, 30}, 120, 2, 2, 2}, {{20, 5, 30}, 10, 0, 1, 0},  {{1, 1, 1}, 7, 3, 3, 2},
    };
    for (const MedalCase& c : cases) {
        DBEntity record = FreshRecord();
        record.achivePercentage = c.steps;
        MakeStore(record);
        DatabaseEntity::Init();
        DatabaseEntity::Set_CompletedSubQuestionValue(6, c.rightAnswers);
        DatabaseEntity::Set_AchivementUpdate();
        DatabaseEntity::Set_AchivementUpdate();  // working them out twice gives the same counts
        EXPECT_EQ(DatabaseEntity::Get_BronzeAchiveValue(6), c.bronze) << c.rightAnswers;
        EXPECT_EQ(DatabaseEntity::Get_SilverAchiveValue(6), c.silver) << c.rightAnswers;
        EXPECT_EQ(DatabaseEntity::Get_GoldAchiveValue(6), c.gold) << c.rightAnswers;
        // The neighbouring category has no right answers and must not pick up medals from category
        // 6.
        EXPECT_EQ(DatabaseEntity::Get_BronzeAchiveValue(5), 0);
    }
    // The store still holds the last case of the table, where each step is 1.
    EXPECT_EQ(DatabaseEntity::Get_AchivePercentage(2), 1);
}

// All lists and steps have to be checked before the first count is written. With a short gold
// list, for instance, bronze and silver could otherwise change before gold fails.
TEST_F(PlayerStore, MedalUpdateThatCannotCoverEveryCategoryChangesNoCount)
{
    struct Case {
        const char* name;
        std::function<void(DBEntity&)> breakRecord;
    };
    const Case cases[] = {
        {"short gold list", [](DBEntity& r) { r.achiveValue->goldAchive.resize(14); }},
        {"one step", [](DBEntity& r) { r.achivePercentage = {10}; }},
        {"steps adding to zero",
         [](DBEntity& r) {
             // The steps add up to the length of a round, and a round of 0 can't be divided by.
             r.achivePercentage = {0, 0, 0};
         }},
        {"no medal lists", [](DBEntity& r) { r.achiveValue.reset(); }},
        {"fewer categories than counted", [](DBEntity& r) { r.TotleCategory = 16; }},
    };
    for (const Case& c : cases) {
        MakeStore();
        DatabaseEntity::Init();
        // 75 right answers are meant to earn category 0 medals, so an update that wrote part of
        // its result would show in the comparison.
        DatabaseEntity::Set_CompletedSubQuestionValue(0, 75);
        // The record is spoiled after Init, because Init itself extends or refuses records like
        // some of these.
        c.breakRecord(store->dB);
        const std::string before = RecordJson::Write(store->dB);
        EXPECT_ANY_THROW(DatabaseEntity::Set_AchivementUpdate()) << c.name;
        EXPECT_EQ(RecordJson::Write(store->dB), before) << c.name;
    }
}

// The lists hold different values, so a getter that read the wrong list would be noticed. Rows are
// counted from 0, so row 2 is the third.
TEST_F(PlayerStore, RedemptionValuesComeFromTheShippedSettings)
{
    RedeemEntity redeem;
    redeem.oneRuppesToCoin = 100;
    redeem.oneDollerToCoin = 5000;
    redeem.ruppesList = {1, 5, 10};
    redeem.dollerList = {1, 2, 5};
    redeem.voucherRuppesList = {10, 50, 100};
    redeem.voucherdollerList = {1, 2, 4};
    MakeStore(FreshRecord(), redeem);
    EXPECT_EQ(DatabaseEntity::Get_OneRuppesToCoin(), 100);
    EXPECT_EQ(DatabaseEntity::Get_OneDollerToCoin(), 5000);
    EXPECT_EQ(DatabaseEntity::Get_RuppesList(2), 10);
    EXPECT_EQ(DatabaseEntity::Get_DollerList(1), 2);
    EXPECT_EQ(DatabaseEntity::Get_VoucherRuppesList(0), 10);
    EXPECT_EQ(DatabaseEntity::Get_VoucherDollerList(2), 4);
}

// Each case must throw std::out_of_range and leave the record as it was.
TEST_F(PlayerStore, IndexesOutsideTheirListsAreOutOfRangeAndChangeNothing)
{
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    // Most indexes lie just outside their list. No questions are set here, so category 0 has a
    // single level and level 1 is already past its end. The two dollar lists are left empty, so
    // even row 0 is out of range there.
    const Case cases[] = {
        {"level size past the end", [] { DatabaseEntity::levelQuestion(3); }},
        {"negative level size", [] { DatabaseEntity::levelQuestion(-1); }},
        {"category past the end", [] { DatabaseEntity::Count_NoOfLevel(15); }},
        {"negative category", [] { DatabaseEntity::Get_CompletedSubLevelValue(-1); }},
        {"set sub level past the end", [] { DatabaseEntity::Set_CompletedSubLevelValue(15, 1); }},
        {"set sub question past the end", [] { DatabaseEntity::Set_CompletedSubQuestionValue(20, 1); }},
        {"level past the end", [] { DatabaseEntity::Get_NoOfLevelValue(0, 1); }},
        {"set level past the end", [] { DatabaseEntity::Set_CompleteLevelValue(0, 1, 3); }},
        {"set negative level", [] { DatabaseEntity::Set_CompleteLevelValue(0, -1, 3); }},
        {"timer past the end", [] { DatabaseEntity::Get_TimerValue(0, 1); }},
        {"start timer past the end", [] { DatabaseEntity::Set_TimerValue(0, 1); }},
        {"tick timer in no category", [] { DatabaseEntity::Set_TimerUpdate(15, 0); }},
        {"chest kind 4", [] { DatabaseEntity::Set_chestItem_Save(4); }},
        {"chest kind -1", [] { DatabaseEntity::Reset_chestItem_Save(-1); }},
        {"read chest kind 4", [] { DatabaseEntity::Get_chestItem_Save(4); }},
        {"medal kind 3", [] { DatabaseEntity::Get_AchivePercentage(3); }},
        {"bronze past the end", [] { DatabaseEntity::Get_BronzeAchiveValue(15); }},
        {"silver negative", [] { DatabaseEntity::Get_SilverAchiveValue(-1); }},
        {"gold past the end", [] { DatabaseEntity::Get_GoldAchiveValue(15); }},
        {"rupee row 3", [] { DatabaseEntity::Get_RuppesList(3); }},
        {"dollar row absent", [] { DatabaseEntity::Get_DollerList(0); }},
        {"rupee gift -1", [] { DatabaseEntity::Get_VoucherRuppesList(-1); }},
        {"dollar gift absent", [] { DatabaseEntity::Get_VoucherDollerList(0); }},
    };
    RedeemEntity redeem;
    redeem.ruppesList = {1, 5, 10};
    redeem.voucherRuppesList = {10, 50, 100};
    MakeStore(FreshRecord(), redeem);
    // Init has to run first, so that the categories, levels and timers exist and the cases fail on
    // the index and not on an empty record.
    DatabaseEntity::Init();
    const std::string before = RecordJson::Write(store->dB);
    for (const Case& c : cases) {
        EXPECT_THROW(c.call(), std::out_of_range) << c.name;
        // The setters are compared as well, which shows that the index is checked before anything
        // is written or resized.
        EXPECT_EQ(RecordJson::Write(store->dB), before) << c.name;
    }
    // Index 2 is the last valid level size, next to the refused 3, and can still be read after all
    // the failed calls.
    EXPECT_EQ(DatabaseEntity::levelQuestion(2), 10);
}

}  // namespace
