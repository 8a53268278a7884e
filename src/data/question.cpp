#include "data/question.h"

#include "data/record/json_field_error.h"
#include "data/record/json_fields.h"
#include "data/text_file.h"

namespace {

void ReadPicture(const JsonFields& fields, QuestionEntity& question) {
    fields.Int("No", question.No);
    fields.Text("Answer1", question.Answer1);
    fields.Text("Answer2", question.Answer2);
    fields.Text("Answer3", question.Answer3);
    fields.Text("Answer4", question.Answer4);
    fields.Text("CorrectAns", question.CorrectAns);
    fields.Text("IMGName", question.IMGName);
}

void ReadSpelling(const JsonFields& fields, AlphabateEntity& question) {
    fields.Int("No", question.No);
    fields.Text("Answer", question.Answer);
    fields.Text("IMGName", question.IMGName);
}

void ReadText(const JsonFields& fields, QueAnsEntity& question) {
    fields.Int("No", question.No);
    fields.Text("Answer1", question.Answer1);
    fields.Text("Answer2", question.Answer2);
    fields.Text("Answer3", question.Answer3);
    fields.Text("Answer4", question.Answer4);
    fields.Text("CorrectAns", question.CorrectAns);
    fields.Text("Question", question.Question);
}

void ReadList(const JsonFields& fields, const CategoryEntity& category, Question& bank) {
    const char* list = category.bank.c_str();
    switch (category.style) {
    case QuizStyle::Picture: fields.ObjectList(list, bank.pictureLists[category.bank], ReadPicture); break;
    case QuizStyle::Spelling: fields.ObjectList(list, bank.spellingLists[category.bank], ReadSpelling); break;
    case QuizStyle::Text: fields.ObjectList(list, bank.textLists[category.bank], ReadText); break;
    case QuizStyle::None: break;
    }
}

template <class Entity>
const std::vector<Entity>& Named(const std::map<std::string, std::vector<Entity>, std::less<>>& lists,
                                 std::string_view name) {
    static const std::vector<Entity> none;
    auto found = lists.find(name);
    return found == lists.end() ? none : found->second;
}

} // namespace

const std::vector<QuestionEntity>& Question::Pictures(std::string_view list) const {
    return Named(pictureLists, list);
}

const std::vector<AlphabateEntity>& Question::Spellings(std::string_view list) const {
    return Named(spellingLists, list);
}

const std::vector<QueAnsEntity>& Question::Texts(std::string_view list) const {
    return Named(textLists, list);
}

std::size_t Question::Count(const CategoryEntity& category) const {
    switch (category.style) {
    case QuizStyle::Picture: return Pictures(category.bank).size();
    case QuizStyle::Spelling: return Spellings(category.bank).size();
    case QuizStyle::Text: return Texts(category.bank).size();
    case QuizStyle::None: break;
    }
    return 0;
}

bool Question::Read(std::string_view json, const CategoryTable& categories, Question& out, std::string& error) {
    try {
        RecordJsonValue document = JsonFields::Parse(json, MaxBytes);
        const JsonFields fields(document, "");
        Question bank;
        for (const CategoryEntity& category : categories.Categories()) ReadList(fields, category, bank);
        out = std::move(bank);
        return true;
    } catch (const JsonFieldError& refusal) {
        error = std::string("question bank refused: ") + refusal.what();
        return false;
    }
}

bool Question::Load(const std::filesystem::path& file, const CategoryTable& categories, Question& out,
                    std::string& error) {
    std::string text;
    if (!TextFile::Read(file, text, error)) return false;
    if (Read(text, categories, out, error)) return true;
    error = file.string() + ": " + error;
    return false;
}
