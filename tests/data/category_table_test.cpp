/*
 * Reads category tables from JSON text and checks the fields, the lookups and the refusals. A
 * sound table of three categories serves twice: as the input whose fields are checked, and as the
 * earlier content that a refused read must leave in place. Refusals are told apart by parts of the
 * error text, so a change to the wording of those messages has to be made here too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/category_table.h"

namespace {

// Three categories written out of number order, as the bank orders its lists.
const char* kTable = R"({"categories": [
    {"number": 3, "name": "Flags", "bank": "FlagQuestion", "style": "picture", "folder": "Flag", "download": 2,
     "tile": "ui/SubLevelScreen/3.png", "art": "flag"},
    {"number": 1, "name": "", "label": "Moves", "bank": "MoveQuestion", "style": "spelling", "folder": "Moves",
     "download": 1, "tile": "ui/SubLevelScreen/1.png"},
    {"number": 2, "name": "Science", "bank": "ScienceQuestion", "style": "text", "tile": "ui/SubLevelScreen/2.png"}
]})";

// Covers what is filled in when a field is left out, and the two orders the table offers: the
// order of the file and the order of the download places.
TEST(CategoryTable, ReadsEveryFieldAndFindsCategoriesByNumber)
{
    CategoryTable table;
    std::string error;
    ASSERT_TRUE(CategoryTable::Read(kTable, table, error)) << error;
    ASSERT_EQ(table.Count(), 3);
    EXPECT_EQ(table.Categories().front().bank, "FlagQuestion");  // bank order is kept

    const CategoryEntity* flags = table.Find(3);
    // ASSERT stops the test here, since the lines below dereference the pointer.
    ASSERT_NE(flags, nullptr);
    EXPECT_EQ(flags->name, "Flags");
    EXPECT_EQ(flags->label, "Flags");  // the label is the name unless the table gives one
    EXPECT_EQ(flags->style, QuizStyle::Picture);
    EXPECT_EQ(flags->folder, "Flag");
    EXPECT_EQ(flags->tile, "ui/SubLevelScreen/3.png");

    const CategoryEntity* moves = table.Find(1);
    ASSERT_NE(moves, nullptr);
    EXPECT_EQ(moves->name, "");
    EXPECT_EQ(moves->label, "Moves");
    EXPECT_EQ(moves->style, QuizStyle::Spelling);
    EXPECT_EQ(table.Find(2)->style, QuizStyle::Text);
    // The science row gives no download place, which reads as 0, and it is absent from Downloads()
    // below.
    EXPECT_EQ(table.Find(2)->download, 0);

    // Numbers start at 1, so 0 and 4 are the nearest ones outside this table.
    EXPECT_EQ(table.Find(0), nullptr);
    EXPECT_EQ(table.Find(4), nullptr);
    const std::vector<const CategoryEntity*> downloads = table.Downloads();
    ASSERT_EQ(downloads.size(), 2u);
    // Moves has download place 1 and Flags has 2, so Moves comes first although Flags stands first
    // in the file. The pointers equal those from Find, so both calls hand out the same entries.
    EXPECT_EQ(downloads[0], moves);
    EXPECT_EQ(downloads[1], flags);
}

// A table that must be refused, and a part of the message that tells which rule refused it.
struct Refusal {
    const char* table;
    const char* reason;
};

TEST(CategoryTable, RefusesATableTheGameCannotPlayFromAndKeepsTheOldOne)
{
    // The rows run from broken JSON and wrong types to rules on a single category and then rules
    // across categories. Apart from the first few, a row is complete except for the fault it
    // shows. Numbers 1 and 3, for example, are refused because two categories must be numbered 1
    // and 2, and a lone download place 2 is refused because the places must start at 1.
    const Refusal refusals[] = {
        {R"({"categories": [)", "category table refused"},
        {R"({"categories": {}})", "categories"},
        {R"({"categories": [{"number": "1"}]})", "categories[0].number"},
        {R"({})", "there are no categories"},
        {R"({"categories": []})", "there are no categories"},
        {R"({"categories": [{"number": 1, "bank": "AQuestion", "style": "quiz", "tile": "a.png"}]})",
         "categories[0]: style \"quiz\" is none of picture, spelling, text"},
        {R"({"categories": [{"number": 1, "bank": "", "style": "text", "tile": "a.png"}]})",
         "bank \"\" is not a plain list name"},
        {R"({"categories": [{"number": 1, "bank": "AQuestion", "style": "text"}]})",
         "tile \"\" is not a path below the assets folder"},
        {R"({"categories": [{"number": 1, "bank": "AQuestion", "style": "text", "tile": "../secret.png"}]})",
         "tile \"../secret.png\" is not a path"},
        {R"({"categories": [{"number": 1, "bank": "AQuestion", "style": "picture", "tile": "a.png"}]})",
         "folder \"\" is not a plain folder name"},
        {R"({"categories": [{"number": 1, "bank": "AQuestion", "style": "picture", "folder": "../Flag", "tile": "a.png"}]})",
         "folder \"../Flag\" is not a plain folder name"},
        {R"({"categories": [{"number": 1, "bank": "AQuestion", "style": "text", "folder": "Flag", "tile": "a.png"}]})",
         "a text category has no picture folder"},
        {R"({"categories": [{"number": 1, "bank": "AQuestion", "style": "text", "download": 1, "tile": "a.png"}]})",
         "a text category has no pictures to download"},
        {R"({"categories": [{"number": 1, "bank": "AQuestion", "style": "text", "tile": "a.png"},
                            {"number": 3, "bank": "BQuestion", "style": "text", "tile": "b.png"}]})",
         "the numbers do not run from 1 to 2"},
        {R"({"categories": [{"number": 1, "bank": "AQuestion", "style": "text", "tile": "a.png"},
                            {"number": 1, "bank": "BQuestion", "style": "text", "tile": "b.png"}]})",
         "the numbers do not run from 1 to 2"},
        {R"({"categories": [{"bank": "AQuestion", "style": "text", "tile": "a.png"}]})",
         "the numbers do not run from 1 to 1"},
        {R"({"categories": [{"number": 1, "bank": "AQuestion", "style": "text", "tile": "a.png"},
                            {"number": 2, "bank": "AQuestion", "style": "text", "tile": "b.png"}]})",
         "bank AQuestion is named twice"},
        {R"({"categories": [{"number": 1, "bank": "AQuestion", "style": "picture", "folder": "A", "download": 2, "tile": "a.png"}]})",
         "the download places do not run from 1"},
    };
    for (const Refusal& refusal : refusals) {
        CategoryTable table;
        std::string error;
        // Each refusal starts from a table that was read well, so there is earlier content to
        // lose.
        ASSERT_TRUE(CategoryTable::Read(kTable, table, error)) << error;
        EXPECT_FALSE(CategoryTable::Read(refusal.table, table, error)) << refusal.table;
        // The same words must open the way to every reason, whether the JSON or a rule is at
        // fault.
        EXPECT_NE(error.find("category table refused"), std::string::npos) << error;
        EXPECT_NE(error.find(refusal.reason), std::string::npos) << error;
        // No refused table has three categories, so a count of 3 can only come from the sound
        // table read before.
        EXPECT_EQ(table.Count(), 3) << refusal.table;
    }
}

TEST(CategoryTable, MissingFileIsAClearError)
{
    CategoryTable table;
    std::string error;
    EXPECT_FALSE(CategoryTable::Load("/nonexistent/categories.json", table, error));
    // The path has to be in the message, so that a reader can tell which file wasn't found.
    EXPECT_NE(error.find("/nonexistent/categories.json"), std::string::npos) << error;
}

}  // namespace
