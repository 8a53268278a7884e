#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data/category_table.h"
#include "data/credit_entry.h"
#include "data/question.h"
#include "data/record/db_entity.h"
#include "data/record/redeem_entity.h"

// The data files that ship with the game, loaded from one assets folder.
class PlayerData {
public:
    static constexpr const char* DefaultRecordFile = "default_record.json";
    static constexpr const char* RedeemSettingsFile = "redeem_settings.json";
    static constexpr const char* QuestionBankFile = "question_bank.json";
    static constexpr const char* CreditsFile = "credits.json";
    static constexpr const char* CategoriesFile = "categories.json";

    // The assets folder of the source tree the program was built from.
    static std::filesystem::path SourceAssetsDir();

    static bool LoadDefaultRecord(const std::filesystem::path& file, DBEntity& out, std::string& error);
    static bool LoadRedeemSettings(const std::filesystem::path& file, RedeemEntity& out, std::string& error);

    // Loads all five files; on any failure returns false naming the file, members unchanged.
    bool Load(const std::filesystem::path& assetsDir, std::string& error);

    CategoryTable categories;
    DBEntity defaultRecord;
    RedeemEntity redeemSettings;
    Question questionBank;
    std::vector<CreditEntry> credits;
};
