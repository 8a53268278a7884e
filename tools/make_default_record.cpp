// Brings the shipped default record's categories and per-category progress in step with the
// shipped category table and question bank: loads them, rebuilds the progress with the store's
// Init (which also counts in a category new to the table) and writes the record back. Every
// other value of the record is kept.
//
//   trivexa-make-default-record [--assets DIR]

#include <filesystem>
#include <iostream>
#include <string>

#include "data/category_table.h"
#include "data/database.h"
#include "data/database_entity.h"
#include "data/player_data.h"
#include "data/question.h"
#include "data/record/record_json.h"
#include "data/text_file.h"

namespace {

int Fail(const std::string& message)
{
    std::cerr << "trivexa-make-default-record: " << message << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    std::filesystem::path assets = PlayerData::SourceAssetsDir();
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else {
            return Fail("usage: trivexa-make-default-record [--assets DIR]");
        }
    }

    std::string error;
    CategoryTable categories;
    if (!CategoryTable::Load(assets / PlayerData::CategoriesFile, categories, error)) return Fail(error);
    Question bank;
    if (!Question::Load(assets / PlayerData::QuestionBankFile, categories, bank, error)) return Fail(error);
    const std::filesystem::path recordFile = assets / PlayerData::DefaultRecordFile;
    DBEntity record;
    if (!PlayerData::LoadDefaultRecord(recordFile, record, error)) return Fail(error);

    // A new player has no progress: the levels are built afresh, so a list that shrank
    // loses its surplus levels here (Init itself only ever appends).
    record.NoOfSubLevel.clear();
    Database::SetCategoryTable(&categories);
    Database::SetQuestionBank(&bank);
    DatabaseEntity store(std::move(record), RedeemEntity{});
    try {
        DatabaseEntity::Init();
    } catch (const std::exception& failure) {
        return Fail(recordFile.string() + ": cannot build the progress: " + failure.what());
    }
    if (!TextFile::Write(recordFile, RecordJson::Write(store.dB) + "\n", error)) return Fail(error);

    for (int c = 0; c < DatabaseEntity::Count_MainLevelEntity(); ++c) {
        std::cout << "category " << c + 1 << ": " << Database::GetNoOfQuestion(c + 1) << " questions, "
                  << DatabaseEntity::Count_NoOfLevel(c) << " levels\n";
    }
    std::cout << "wrote " << recordFile.string() << "\n";
    return 0;
}
