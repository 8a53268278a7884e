/*
 * Reads the category table from JSON, refuses it unless its rows fit together, and answers lookups
 * by number and by download order. Read goes through three stages: the fields into temporary rows,
 * then each row on its own, then the rules that span rows. Only a table that passes them all is
 * built and moved into the caller's object. Find and Downloads rely on those checks and return
 * pointers into the table, which stay valid as long as it is neither replaced nor destroyed.
 */
#include "data/category_table.h"

#include <algorithm>
#include <set>

#include "data/record/json_field_error.h"
#include "data/record/json_fields.h"
#include "data/text_file.h"

namespace {

// A category as written, before its style name is known to be one of the three.
struct CategoryRow {
    CategoryEntity category;
    std::string style;
};

void ReadRow(const JsonFields& fields, CategoryRow& row)
{
    CategoryEntity& category = row.category;
    fields.Int("number", category.number);
    fields.Text("name", category.name);
    fields.Text("label", category.label);
    fields.Text("bank", category.bank);
    fields.Text("style", row.style);
    fields.Text("folder", category.folder);
    fields.Int("download", category.download);
    fields.Text("tile", category.tile);
    // Runs after both fields are read, since it needs their final values. When both are empty the
    // label stays empty, and the checks below do not refuse that.
    if (category.label.empty()) category.label = category.name;
}

// Names match exactly, in lower case. QuizStyle::None has no name here, so a table that loads
// holds no category with it.
bool StyleNamed(const std::string& name, QuizStyle& style)
{
    if (name == "picture")
        style = QuizStyle::Picture;
    else if (name == "spelling")
        style = QuizStyle::Spelling;
    else if (name == "text")
        style = QuizStyle::Text;
    else
        return false;
    return true;
}

bool IsNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Folders and list names become paths, web addresses and JSON keys: plain names only.
bool IsPlainName(const std::string& name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), IsNameCharacter);
}

// A path below the assets folder that cannot leave it.
bool IsAssetPath(const std::string& path)
{
    // Refuses ".." anywhere, even inside a name such as "a..b". Backslashes and colons fail the
    // character test below, which rules out drive letters.
    if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos) return false;
    return std::all_of(path.begin(), path.end(),
                       [](char c) { return IsNameCharacter(c) || c == '/' || c == '.' || c == '-'; });
}

// Sets the style from its name; the reason the row cannot be played from, or empty.
std::string RowProblem(CategoryRow& row)
{
    CategoryEntity& category = row.category;
    // Has to come first: the folder and download rules further down depend on the style it sets.
    if (!StyleNamed(row.style, category.style)) return "style \"" + row.style + "\" is none of picture, spelling, text";
    if (!IsPlainName(category.bank)) return "bank \"" + category.bank + "\" is not a plain list name";
    if (!IsAssetPath(category.tile)) return "tile \"" + category.tile + "\" is not a path below the assets folder";
    // Zero is allowed and means no place in the order; whether the places above it run without
    // gaps is for TableProblem, which sees all rows.
    if (category.download < 0) return "download is below 0";
    if (category.style == QuizStyle::Text) {
        if (!category.folder.empty()) return "a text category has no picture folder";
        if (category.download != 0) return "a text category has no pictures to download";
    } else if (!IsPlainName(category.folder)) {
        return "folder \"" + category.folder + "\" is not a plain folder name";
    }
    return {};
}

// Each of 1..count exactly once among the values; zeros are skipped.
bool RunsFromOne(std::vector<int> values)
{
    values.erase(std::remove(values.begin(), values.end(), 0), values.end());
    std::sort(values.begin(), values.end());
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] != static_cast<int>(i) + 1) return false;
    }
    return true;
}

std::string TableProblem(const std::vector<CategoryRow>& rows)
{
    if (rows.empty()) return "there are no categories";
    std::vector<int> numbers;
    std::vector<int> downloads;
    std::set<std::string> banks;
    for (const CategoryRow& row : rows) {
        numbers.push_back(row.category.number);
        downloads.push_back(row.category.download);
        if (!banks.insert(row.category.bank).second) return "bank " + row.category.bank + " is named twice";
    }
    // Zeros are counted separately because RunsFromOne skips them: numbers 0 and 1 would pass it,
    // and a number of 0 would then index before the start of byNumber_ in Read.
    if (std::count(numbers.begin(), numbers.end(), 0) > 0 || !RunsFromOne(numbers)) {
        return "the numbers do not run from 1 to " + std::to_string(rows.size()) + " without gaps or repeats";
    }
    if (!RunsFromOne(downloads)) return "the download places do not run from 1 without gaps or repeats";
    return {};
}

}  // namespace

bool CategoryTable::Read(std::string_view json, CategoryTable& out, std::string& error)
{
    std::vector<CategoryRow> rows;
    try {
        // Parsing and field errors arrive as exceptions and end here as a false return with the
        // reason in `error`.
        RecordJsonValue document = JsonFields::Parse(json, MaxBytes);
        JsonFields(document, "").ObjectList("categories", rows, ReadRow);
    } catch (const JsonFieldError& refusal) {
        error = std::string("category table refused: ") + refusal.what();
        return false;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string problem = RowProblem(rows[i]);
        if (!problem.empty()) {
            error = "category table refused: categories[" + std::to_string(i) + "]: " + problem;
            return false;
        }
    }
    if (const std::string problem = TableProblem(rows); !problem.empty()) {
        error = "category table refused: " + problem;
        return false;
    }
    // Built apart from `out`, so a refusal above leaves the caller's table as it was.
    CategoryTable table;
    table.byNumber_.resize(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        table.categories_.push_back(std::move(rows[i].category));
        // The number is read from the stored category because the row has been moved from. Rows
        // numbered 3, 1, 2 give byNumber_ {1, 2, 0}, so Find(3) reads entry 2 and returns the
        // first row. The slot exists because the numbers were checked to run from 1 to the row
        // count.
        table.byNumber_[static_cast<std::size_t>(table.categories_.back().number - 1)] = i;
    }
    out = std::move(table);
    return true;
}

bool CategoryTable::Load(const std::filesystem::path& file, CategoryTable& out, std::string& error)
{
    std::string text;
    if (!TextFile::Read(file, text, error)) return false;
    if (Read(text, out, error)) return true;
    // Read knows nothing of the file, so its path is put in front here; an error from
    // TextFile::Read is passed on as it came.
    error = file.string() + ": " + error;
    return false;
}

const CategoryEntity* CategoryTable::Find(int number) const
{
    // Tested before the subtraction, as a number of 0 would turn into a huge unsigned index.
    if (number < 1 || number > Count()) return nullptr;
    return &categories_[byNumber_[static_cast<std::size_t>(number - 1)]];
}

std::vector<const CategoryEntity*> CategoryTable::Downloads() const
{
    std::vector<const CategoryEntity*> downloads;
    for (const CategoryEntity& category : categories_) {
        if (category.download > 0) downloads.push_back(&category);
    }
    // Places above zero are unique in a loaded table, so the order does not depend on how the sort
    // treats equal values.
    std::sort(downloads.begin(), downloads.end(),
              [](const CategoryEntity* a, const CategoryEntity* b) { return a->download < b->download; });
    return downloads;
}
