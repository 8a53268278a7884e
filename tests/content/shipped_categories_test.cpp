// The category table, the question bank, the pictures, the tile art and the default record
// that ship together agree: a category added to one and not the others fails here.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/player_data.h"
#include "data/question.h"
#include "data/record/db_entity.h"

#include "../data/shipped_categories.h"

namespace {

namespace fs = std::filesystem;

// Both folders are found from the source directory fixed at build time, so the tests don't depend
// on the directory they are started from.
const fs::path kPictures = fs::path(TRIVEXA_SOURCE_DIR) / "content" / "QuizGame";
const fs::path kQuestions = fs::path(TRIVEXA_SOURCE_DIR) / "tools" / "content" / "questions";

// A file that is missing or isn't valid JSON makes parse throw, and the test that asked for it
// fails with that exception.
nlohmann::json ReadJson(const fs::path& file)
{
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// Loads the bank and the default record before each test. The test names read on from the
// fixture's name, as in "ShippedTable AreNumberedOneToNWithKnownStyles".
class ShippedTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can count on a
        // loaded bank and record.
        ASSERT_TRUE(Question::Load(assets / PlayerData::QuestionBankFile, table, bank, error)) << error;
        ASSERT_TRUE(PlayerData::LoadDefaultRecord(assets / PlayerData::DefaultRecordFile, record, error)) << error;
    }

    const fs::path assets = PlayerData::SourceAssetsDir();
    const CategoryTable& table = ShippedCategories();
    Question bank;
    DBEntity record;
};

TEST_F(ShippedTable, AreNumberedOneToNWithKnownStyles)
{
    // Without this an empty table would pass, as the loop below would have nothing to check.
    ASSERT_GT(table.Count(), 0);
    for (int number = 1; number <= table.Count(); ++number) {
        const CategoryEntity* category = table.Find(number);
        ASSERT_NE(category, nullptr) << number;
        EXPECT_EQ(category->number, number);
        EXPECT_NE(category->style, QuizStyle::None) << category->bank;
    }
    // The raw rows are checked too, so the style words are tested as they stand in the file and
    // not just as the enum they were read into.
    const nlohmann::json rows = ReadJson(assets / PlayerData::CategoriesFile)["categories"];
    for (const auto& row : rows) {
        EXPECT_TRUE(std::set<std::string>({"picture", "spelling", "text"}).count(row["style"])) << row.dump();
    }
}

// The bank holds exactly the table's lists, each with enough questions for the first two
// levels, and the default record has one entry per category with levels for all of them.
TEST_F(ShippedTable, AndTheBankAndTheDefaultRecordHoldTheSameCategories)
{
    std::set<std::string> tableLists;
    for (const CategoryEntity& category : table.Categories()) tableLists.insert(category.bank);
    std::set<std::string> bankLists;
    // The list names are taken from the file itself, so the comparison doesn't depend on which
    // lists Question::Load keeps.
    const nlohmann::json shippedBank = ReadJson(assets / PlayerData::QuestionBankFile);
    for (const auto& [list, questions] : shippedBank.items()) bankLists.insert(list);
    EXPECT_EQ(bankLists, tableLists);

    ASSERT_TRUE(record.LevelQuestion.has_value());
    const std::vector<int>& sizes = *record.LevelQuestion;
    // Guards the reads of sizes[0] and sizes[1] just below.
    ASSERT_GE(sizes.size(), 2u);
    // With level sizes of 5 and 8, for example, each list would need at least 13 questions.
    const std::size_t firstTwoLevels = static_cast<std::size_t>(sizes[0] + sizes[1]);
    for (const CategoryEntity& category : table.Categories()) {
        EXPECT_GE(bank.Count(category), firstTwoLevels) << category.bank;
    }

    EXPECT_EQ(record.TotleCategory, table.Count());
    EXPECT_EQ(record.NoOfSubLevel.size(), static_cast<std::size_t>(table.Count()));
    // The medal lists are optional in the record, so their presence has to be settled before they
    // are dereferenced.
    ASSERT_TRUE(record.achiveValue.has_value());
    // Goes through the three lists by pointer, which avoids copying them. A list of another length
    // would leave a category without a medal count or have one too many.
    for (const auto* medals :
         {&record.achiveValue->bronzeAchive, &record.achiveValue->silverAchive, &record.achiveValue->goldAchive}) {
        EXPECT_EQ(medals->size(), static_cast<std::size_t>(table.Count()));
    }
}

TEST_F(ShippedTable, AndEveryPictureOfTheirQuestionsIsInTheirFolder)
{
    for (const CategoryEntity& category : table.Categories()) {
        SCOPED_TRACE(category.bank);
        // Text questions show no picture, so their categories have no folder to look in.
        if (category.style == QuizStyle::Text) continue;
        const fs::path folder = kPictures / category.folder;
        // A missing folder ends the whole test, not just this category, so the categories after it
        // go unchecked in that run.
        ASSERT_TRUE(fs::is_directory(folder)) << category.folder;
        // Both kinds of list are asked for whatever the style, which saves a branch on it.
        for (const auto& q : bank.Pictures(category.bank))
            EXPECT_TRUE(fs::is_regular_file(folder / (q.IMGName + ".png"))) << q.IMGName;
        for (const auto& q : bank.Spellings(category.bank))
            EXPECT_TRUE(fs::is_regular_file(folder / (q.IMGName + ".png"))) << q.IMGName;
    }
}

TEST_F(ShippedTable, AndEachHasItsTileArtAndItsQuestionsFile)
{
    std::set<std::string> tiles;
    const nlohmann::json rows = ReadJson(assets / PlayerData::CategoriesFile)["categories"];
    for (const auto& row : rows) {
        const CategoryEntity& category = *table.Find(row["number"]);
        SCOPED_TRACE(category.bank);
        // Binary mode matters because the signature contains line-end bytes that text mode may
        // change on some platforms.
        std::ifstream tile(assets / category.tile, std::ios::binary);
        // A PNG file starts with a fixed signature of eight bytes. The string begins as eight zero
        // bytes, so a missing or shorter file leaves some of them in place and can't match.
        std::string signature(8, '\0');
        tile.read(signature.data(), 8);
        EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n") << category.tile << " is not a PNG";
        // insert returns false in second when the path is already in the set, which shows two
        // categories sharing one tile.
        EXPECT_TRUE(tiles.insert(category.tile).second) << category.tile << " is another category's tile too";
        EXPECT_TRUE(fs::is_regular_file(kQuestions / row.value("questions", ""))) << row.dump();
    }
}

}  // namespace
