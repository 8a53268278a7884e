/*
 * Loads the game's shipped data files into one object. Each loader reads a file as text, passes it
 * to the matching JSON reader and puts the path in front of a reader's error. Load runs them in
 * turn, stopping at the first failure, and fills the members once all have succeeded.
 */
#include "data/player_data.h"

#include "data/credits.h"
#include "data/record/record_json.h"
#include "data/record/redeem_json.h"
#include "data/text_file.h"

std::filesystem::path PlayerData::SourceAssetsDir() { return std::filesystem::path(TRIVEXA_SOURCE_DIR) / "assets"; }

bool PlayerData::LoadDefaultRecord(const std::filesystem::path& file, DBEntity& out, std::string& error)
{
    std::string text;
    if (!TextFile::Read(file, text, error)) return false;
    if (RecordJson::Read(text, out, error)) return true;
    error = file.string() + ": " + error;
    return false;
}

bool PlayerData::LoadRedeemSettings(const std::filesystem::path& file, RedeemEntity& out, std::string& error)
{
    std::string text;
    if (!TextFile::Read(file, text, error)) return false;
    if (RedeemJson::Read(text, out, error)) return true;
    error = file.string() + ": " + error;
    return false;
}

bool PlayerData::Load(const std::filesystem::path& assetsDir, std::string& error)
{
    // Everything is read into locals, so a later file that fails cannot leave new data mixed with
    // old in the members.
    CategoryTable table;
    DBEntity record;
    RedeemEntity redeem;
    Question bank;
    std::vector<CreditEntry> creditList;
    if (!LoadDefaultRecord(assetsDir / DefaultRecordFile, record, error)) return false;
    if (!LoadRedeemSettings(assetsDir / RedeemSettingsFile, redeem, error)) return false;
    // The table says which lists the bank holds.
    if (!CategoryTable::Load(assetsDir / CategoriesFile, table, error)) return false;
    // Needs the table filled by the step above; with an empty table no list would be read and the
    // bank would come out empty.
    if (!Question::Load(assetsDir / QuestionBankFile, table, bank, error)) return false;
    if (!Credits::Load(assetsDir / CreditsFile, creditList, error)) return false;
    // No step after this point returns false.
    categories = std::move(table);
    defaultRecord = std::move(record);
    redeemSettings = std::move(redeem);
    questionBank = std::move(bank);
    credits = std::move(creditList);
    return true;
}
