/*
 * Checks the data files that ship with the game rather than made-up ones. The fixture loads them
 * into a PlayerData and registers its category table and question bank with Database, and the
 * tests then look at the default record and the redemption settings. One test rebuilds part of the
 * record through DatabaseEntity::Init and so depends on that registration. The last test stands
 * outside the fixture because it needs a load that fails.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/database.h"
#include "data/database_entity.h"
#include "data/player_data.h"
#include "data/record/record_json.h"
#include "data/text_file.h"
#include "platform/engine/log.h"

namespace {

class ShippedData : public testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::SetEcho(false);
        std::string error;
        // A failed load ends SetUp here and GoogleTest skips the test body, but TearDown still
        // runs, so it must cope with nothing having been registered.
        ASSERT_TRUE(data.Load(PlayerData::SourceAssetsDir(), error)) << error;
        // Database is given addresses inside data, which therefore has to stay alive until
        // TearDown withdraws them.
        Database::SetCategoryTable(&data.categories);
        Database::SetQuestionBank(&data.questionBank);
    }
    void TearDown() override
    {
        // Runs before the members are destroyed, so Database holds no pointer into data once data
        // is gone.
        DatabaseEntity::ClearInstance();
        Database::SetQuestionBank(nullptr);
        Database::SetCategoryTable(nullptr);
    }

    PlayerData data;
};

TEST_F(ShippedData, DefaultRecordIsAlreadyInInitsShapeForTheShippedBank)
{
    DBEntity fresh = data.defaultRecord;
    // With the list emptied, Init has to build the categories again from the bank; a result equal
    // to the shipped record shows that the file matches the bank.
    fresh.NoOfSubLevel.clear();
    // The store must exist before Init, a static call that is handed no record and whose result is
    // read back from store.dB.
    DatabaseEntity store(fresh, data.redeemSettings);
    DatabaseEntity::Init();
    EXPECT_EQ(RecordJson::Write(store.dB), RecordJson::Write(data.defaultRecord))
        << "run build/bin/trivexa-make-default-record after changing the question bank";
}

TEST_F(ShippedData, DefaultRecordFileIsTheRecordsOwnJsonForm)
{
    std::string text, error;
    ASSERT_TRUE(TextFile::Read(PlayerData::SourceAssetsDir() / PlayerData::DefaultRecordFile, text, error));
    // The comparison is exact, so a file with other spacing, another field order or no final
    // newline fails even if it holds the same values.
    EXPECT_EQ(RecordJson::Write(data.defaultRecord) + "\n", text);
}

TEST_F(ShippedData, DefaultRecordKeepsTheInvariantsTheGameReliesOn)
{
    const DBEntity& record = data.defaultRecord;
    const std::size_t categories = static_cast<std::size_t>(data.categories.Count());
    EXPECT_EQ(record.TotleCategory, data.categories.Count());
    // Asserted rather than expected, since the loop below would prove nothing on an empty list.
    ASSERT_EQ(record.NoOfSubLevel.size(), categories);
    for (const SubLevelEntity& category : record.NoOfSubLevel) {
        EXPECT_GE(category.NoOfLevel.size(), 1u);
        // The three lists run in parallel, with one entry per level.
        EXPECT_EQ(category.CompleteLevel.size(), category.NoOfLevel.size());
        EXPECT_EQ(category.LevelTimer.size(), category.NoOfLevel.size());
    }
    // Must stop the test when there is no value, because the lines below dereference the optional.
    ASSERT_TRUE(record.LevelQuestion.has_value());
    ASSERT_FALSE(record.LevelQuestion->empty());
    for (int size : *record.LevelQuestion) EXPECT_GT(size, 0);
    ASSERT_EQ(record.achivePercentage.size(), 3u);
    for (int step : record.achivePercentage) EXPECT_GT(step, 0);
    ASSERT_TRUE(record.achiveValue.has_value());
    EXPECT_EQ(record.achiveValue->bronzeAchive.size(), categories);
    EXPECT_EQ(record.achiveValue->silverAchive.size(), categories);
    EXPECT_EQ(record.achiveValue->goldAchive.size(), categories);
    ASSERT_TRUE(record.ChestItem_Save.has_value());
    EXPECT_EQ(record.ChestItem_Save->Save_Items, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_GT(record.TimeValue, 0);
    EXPECT_GT(record.Life, 0);
}

TEST_F(ShippedData, RedemptionSettingsHaveThreeOffersAndThreeGiftCardsPerRegion)
{
    const RedeemEntity& settings = data.redeemSettings;
    EXPECT_GT(settings.oneRuppesToCoin, 0);
    EXPECT_GT(settings.oneDollerToCoin, 0);
    for (const auto* amounts :
         {&settings.ruppesList, &settings.dollerList, &settings.voucherRuppesList, &settings.voucherdollerList}) {
        ASSERT_TRUE(amounts->has_value());
        EXPECT_EQ((*amounts)->size(), 3u);
        // The first star follows the pointer, the second opens the optional.
        for (int amount : **amounts) EXPECT_GT(amount, 0);
    }
}

TEST(ShippedDataFiles, MissingAssetsFolderNamesTheMissingFile)
{
    PlayerData data;
    std::string error;
    EXPECT_FALSE(data.Load("/nonexistent/assets", error));
    EXPECT_NE(error.find("default_record.json"), std::string::npos) << error;
}

}  // namespace
