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

void ReadBank(const JsonFields& fields, Question& bank) {
    fields.ObjectList("PlantQuestion", bank.PlantQuestion, ReadPicture);
    fields.ObjectList("MuseumQuestion", bank.MuseumQuestion, ReadPicture);
    fields.ObjectList("IndianHistoryQuestion", bank.IndianHistoryQuestion, ReadPicture);
    fields.ObjectList("FoodQuestion", bank.FoodQuestion, ReadPicture);
    fields.ObjectList("FlagQuestion", bank.FlagQuestion, ReadPicture);
    fields.ObjectList("FruitAndWordsQuestion", bank.FruitAndWordsQuestion, ReadSpelling);
    fields.ObjectList("LogoQuestion", bank.LogoQuestion, ReadPicture);
    fields.ObjectList("WorldDiscoveryQuestion", bank.WorldDiscoveryQuestion, ReadPicture);
    fields.ObjectList("ActivityQuestion", bank.ActivityQuestion, ReadSpelling);
    fields.ObjectList("AnimalAndWorldQuestion", bank.AnimalAndWorldQuestion, ReadSpelling);
    fields.ObjectList("GeneralKnowledgeQuestion", bank.GeneralKnowledgeQuestion, ReadText);
    fields.ObjectList("PicsAndWorldQuestion", bank.PicsAndWorldQuestion, ReadSpelling);
    fields.ObjectList("ScienceQuestion", bank.ScienceQuestion, ReadText);
    fields.ObjectList("SoccerQuestion", bank.SoccerQuestion, ReadText);
    fields.ObjectList("SportsQuestion", bank.SportsQuestion, ReadText);
}

} // namespace

bool Question::Read(std::string_view json, Question& out, std::string& error) {
    try {
        RecordJsonValue document = JsonFields::Parse(json, MaxBytes);
        Question bank;
        ReadBank(JsonFields(document, ""), bank);
        out = std::move(bank);
        return true;
    } catch (const JsonFieldError& refusal) {
        error = std::string("question bank refused: ") + refusal.what();
        return false;
    }
}

bool Question::Load(const std::filesystem::path& file, Question& out, std::string& error) {
    std::string text;
    if (!TextFile::Read(file, text, error)) return false;
    if (Read(text, out, error)) return true;
    error = file.string() + ": " + error;
    return false;
}
