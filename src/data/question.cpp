/*
 * Reads the question bank and looks lists up in it by name. The category table drives the reading:
 * a category's style picks the record type and map, and its bank name picks the JSON list. Count
 * follows the same style rule, so it looks in the map that reading filled. Load adds the file
 * access and puts the path in front of a refusal from Read.
 */
#include "data/question.h"

#include "data/question_fields.h"
#include "data/record/read_fields.h"
#include "data/text_file.h"

namespace {

// The transparent comparison lets find take a string_view without building a string for each
// lookup.
template <class Entity>
using Lists = std::map<std::string, std::vector<Entity>, std::less<>>;

// Every list the table names is in the bank, a missing one empty.
template <class Entity>
void ReadList(const JsonFields& fields, const std::string& name, Lists<Entity>& lists)
{
    // Indexing the map creates the entry before anything is read, which is how a list absent from
    // the JSON still ends up present and empty.
    fields.ObjectList(name.c_str(), lists[name], ReadFields<Entity>);
}

// A category of style None has no questions, so it adds no entry to any map.
void ReadCategoryList(const JsonFields& fields, const CategoryEntity& category, Question& bank)
{
    switch (category.style) {
    case QuizStyle::Picture: ReadList(fields, category.bank, bank.pictureLists); break;
    case QuizStyle::Spelling: ReadList(fields, category.bank, bank.spellingLists); break;
    case QuizStyle::Text: ReadList(fields, category.bank, bank.textLists); break;
    case QuizStyle::None: break;
    }
}

template <class Entity>
const std::vector<Entity>& Named(const Lists<Entity>& lists, std::string_view name)
{
    // Static because a reference to it is returned; a local vector would be gone by the time the
    // caller used it. All unknown names of one record type share it.
    static const std::vector<Entity> none;
    auto found = lists.find(name);
    return found == lists.end() ? none : found->second;
}

}  // namespace

const std::vector<QuestionEntity>& Question::Pictures(std::string_view list) const { return Named(pictureLists, list); }

const std::vector<AlphabateEntity>& Question::Spellings(std::string_view list) const
{
    return Named(spellingLists, list);
}

const std::vector<QueAnsEntity>& Question::Texts(std::string_view list) const { return Named(textLists, list); }

// The style matters as well as the name: a name held only in the picture map counts as 0 for a
// Text category.
std::size_t Question::Count(const CategoryEntity& category) const
{
    switch (category.style) {
    case QuizStyle::Picture: return Pictures(category.bank).size();
    case QuizStyle::Spelling: return Spellings(category.bank).size();
    case QuizStyle::Text: return Texts(category.bank).size();
    case QuizStyle::None: break;
    }
    return 0;
}

bool Question::Read(std::string_view json, const CategoryTable& categories, Question& out, std::string& error)
{
    try {
        RecordJsonValue document = JsonFields::Parse(json, MaxBytes);
        const JsonFields fields(document, "");
        // Filled apart from the result, so a list refused halfway leaves the caller's bank whole.
        Question bank;
        for (const CategoryEntity& category : categories.Categories()) ReadCategoryList(fields, category, bank);
        out = std::move(bank);
        return true;
    } catch (const JsonFieldError& refusal) {
        error = std::string("question bank refused: ") + refusal.what();
        return false;
    }
}

bool Question::Load(const std::filesystem::path& file, const CategoryTable& categories, Question& out,
                    std::string& error)
{
    std::string text;
    if (!TextFile::Read(file, text, error)) return false;
    if (Read(text, categories, out, error)) return true;
    error = file.string() + ": " + error;
    return false;
}
