/*
 * Holds the player record and the redemption settings, and carries out reads and changes on the
 * one registered store. The static calls fetch it through Store, so a store must be constructed
 * before any of them is used. Init has to run once the category table and question bank are set in
 * Database, because it asks Database how many levels each category needs and adds the missing
 * ones. Indexed access goes through one range check, and medal counts are worked out afresh from
 * the answered questions.
 */
#include "data/database_entity.h"

#include <algorithm>
#include <stdexcept>

#include "data/database.h"
#include "platform/engine/log.h"

DatabaseEntity* DatabaseEntity::_THIS = nullptr;

namespace {

// Returns a reference into the list, so callers can read or assign through the same check. It
// stays valid only until that list is resized or replaced.
template <class T>
T& At(std::vector<T>& list, int index, const char* what)
{
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        // The size is made signed before 1 is taken off; an empty list then reports the range
        // 0..-1 instead of a huge wrapped number.
        throw std::out_of_range(std::string(what) + " index " + std::to_string(index) + " is outside 0.." +
                                std::to_string(static_cast<long long>(list.size()) - 1));
    }
    return list[static_cast<std::size_t>(index)];
}

int& AtOptional(std::optional<std::vector<int>>& list, int index, const char* what)
{
    // A list the record lacks gets its own message, so it is not mistaken for a bad index.
    if (!list) throw std::out_of_range(std::string(what) + " is not set");
    return At(*list, index, what);
}

// Counts the record's categories up to `categories`, each new one without medals.
void JoinCategories(DBEntity& record, int categories)
{
    record.TotleCategory = categories;
    // A record without medal counts still gets the new category total; there are just no lists to
    // lengthen.
    if (!record.achiveValue) return;
    const std::size_t size = static_cast<std::size_t>(categories);
    for (std::vector<int>* medals :
         {&record.achiveValue->bronzeAchive, &record.achiveValue->silverAchive, &record.achiveValue->goldAchive}) {
        // Lists only grow. Medals already earned keep their places, and a list longer than the
        // category count is left as it is.
        if (medals->size() < size) medals->resize(size, 0);
    }
}

}  // namespace

DatabaseEntity::DatabaseEntity(DBEntity defaultRecord, RedeemEntity redeem)
    : dB(std::move(defaultRecord)), redeemEntity(std::move(redeem))
{
    if (_THIS == nullptr) _THIS = this;
}

DatabaseEntity::~DatabaseEntity()
{
    // Destroying a store that never registered must not unregister the one in use.
    if (_THIS == this) _THIS = nullptr;
}

void DatabaseEntity::ClearInstance() { _THIS = nullptr; }

DatabaseEntity& DatabaseEntity::Store()
{
    if (_THIS == nullptr) throw std::logic_error("no player store is registered");
    return *_THIS;
}

// The index counts from 0, one below the category number Database uses. The reference points into
// the record, so it must not be held across Init or ReplaceRecord, which can move or replace the
// categories.
SubLevelEntity& DatabaseEntity::Category(int whichCategory)
{
    return At(Store().dB.NoOfSubLevel, whichCategory, "category");
}

std::vector<int>& DatabaseEntity::ChestCounters()
{
    DBEntity& record = Store().dB;
    if (!record.ChestItem_Save) throw std::out_of_range("chest counters are not set");
    return record.ChestItem_Save->Save_Items;
}

AchivementEntity& DatabaseEntity::Medals()
{
    DBEntity& record = Store().dB;
    if (!record.achiveValue) throw std::out_of_range("medal counts are not set");
    return *record.achiveValue;
}

// Every level size is worked out before the record is touched, so a failure changes nothing.
void DatabaseEntity::Init()
{
    DBEntity& record = Store().dB;
    engine::Log::Write("ADV : " + std::to_string(record.NoOfSubLevel.size()));
    if (record.TotleCategory > MaxCategories) {
        throw std::length_error("TotleCategory " + std::to_string(record.TotleCategory) + " is above " +
                                std::to_string(MaxCategories));
    }
    // A category added to the table after the record was saved joins it with no progress.
    const int tableCategories = Database::CategoryCount();
    // The larger count wins: a record of 10 categories and a table of 12 give 12, while a table of
    // 8 leaves the 10. The 0 keeps a negative saved count from becoming an enormous size in the
    // cast below.
    const int categories = std::max({record.TotleCategory, tableCategories, 0});
    const int lastSize = levelQuestionList() - 1;
    std::vector<std::vector<int>> newLevels(static_cast<std::size_t>(categories));
    for (int c = 0; c < categories; ++c) {
        // Gives the index of the last level, not a count, which is why the loop below includes it.
        const int lastLevel = Database::GetNoOfSubLevel(c + 1);
        // Existing levels are skipped so their progress and sizes stay. With 3 levels saved and a
        // last level of 4, only levels 3 and 4 are added; if the last level is below the saved
        // ones, nothing is added or removed.
        const int existing = c < Count_MainLevelEntity() ? Count_NoOfLevel(c) : 0;
        for (int k = existing; k <= lastLevel; ++k) {
            // Levels past the size list reuse its last size, the same rule GetNoOfSubLevel counts
            // by. With sizes 10 and 15, level 3 gets 15.
            newLevels[static_cast<std::size_t>(c)].push_back(levelQuestion(std::min(k, lastSize)));
        }
    }
    // The record changes from here on. Growing the total and the medal lists together keeps a
    // medal slot for each category counted.
    if (tableCategories > record.TotleCategory) JoinCategories(record, tableCategories);
    // Only ever lengthened, since a plain resize would cut off categories the record holds beyond
    // the counted ones.
    if (record.NoOfSubLevel.size() < newLevels.size()) record.NoOfSubLevel.resize(newLevels.size());
    for (std::size_t c = 0; c < newLevels.size(); ++c) {
        SubLevelEntity& category = record.NoOfSubLevel[c];
        for (int size : newLevels[c]) {
            // These three lists share the level index, so each new level adds one element to all
            // of them.
            category.CompleteLevel.push_back(0);
            category.NoOfLevel.push_back(size);
            category.LevelTimer.emplace_back();
        }
    }
}

void DatabaseEntity::ReplaceRecord(DBEntity record)
{
    // The record has to be in place first because Init works on the stored one. Store is called
    // outside the try, so a missing store still throws to the caller, while a failure in Init is
    // only logged.
    Store().dB = std::move(record);
    try {
        Init();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Loaded record kept without new levels: ") + error.what());
    }
}

void DatabaseEntity::set_downloadSize(int value) { Store().dB.DownloadSize = value; }
int DatabaseEntity::life() { return Store().dB.Life; }
void DatabaseEntity::set_life(int value) { Store().dB.Life = value; }
int DatabaseEntity::coin() { return Store().dB.Coin; }
void DatabaseEntity::set_coin(int value) { Store().dB.Coin = value; }
int DatabaseEntity::hint() { return Store().dB.Hint; }
void DatabaseEntity::set_hint(int value) { Store().dB.Hint = value; }
int DatabaseEntity::pass() { return Store().dB.Pass; }
void DatabaseEntity::set_pass(int value) { Store().dB.Pass = value; }
int DatabaseEntity::bomb() { return Store().dB.Bomb; }
void DatabaseEntity::set_bomb(int value) { Store().dB.Bomb = value; }
float DatabaseEntity::doller() { return Store().dB.Doller; }
void DatabaseEntity::set_doller(float value) { Store().dB.Doller = value; }
bool DatabaseEntity::isIndian() { return Store().redeemEntity.IsIndian; }
void DatabaseEntity::set_isIndian(bool value) { Store().redeemEntity.IsIndian = value; }
// The setter stores even an empty string as a value, so the getter's result does not tell an empty
// number from an unset one.
std::string DatabaseEntity::mobileNo() { return Store().redeemEntity.MobileNo.value_or(""); }
void DatabaseEntity::set_mobileNo(const std::string& value) { Store().redeemEntity.MobileNo = value; }

// A record without level sizes counts as 0 here, whereas levelQuestion throws for it.
int DatabaseEntity::levelQuestionList()
{
    const DBEntity& record = Store().dB;
    return record.LevelQuestion ? static_cast<int>(record.LevelQuestion->size()) : 0;
}

int DatabaseEntity::levelQuestion(int num) { return AtOptional(Store().dB.LevelQuestion, num, "level size"); }

int DatabaseEntity::Count_MainLevelEntity() { return static_cast<int>(Store().dB.NoOfSubLevel.size()); }

int DatabaseEntity::Count_NoOfLevel(int whichCategory)
{
    return static_cast<int>(Category(whichCategory).NoOfLevel.size());
}

int DatabaseEntity::Get_NoOfLevelValue(int whichCategory, int whichLevel)
{
    return At(Category(whichCategory).NoOfLevel, whichLevel, "level");
}

int DatabaseEntity::Get_CompleteLevelValue(int whichCategory, int whichLevel)
{
    return At(Category(whichCategory).CompleteLevel, whichLevel, "level");
}

// Returns the value just stored, not the previous one.
int DatabaseEntity::Set_CompleteLevelValue(int whichCategory, int whichLevel, int value)
{
    At(Category(whichCategory).CompleteLevel, whichLevel, "level") = value;
    return value;
}

int DatabaseEntity::Get_CompletedSubLevelValue(int whichCategory) { return Category(whichCategory).CompletedSubLevel; }

void DatabaseEntity::Set_CompletedSubLevelValue(int whichCategory, int value)
{
    Category(whichCategory).CompletedSubLevel = value;
}

int DatabaseEntity::Get_CompletedSubQuestionValue(int whichCategory)
{
    return Category(whichCategory).CompletedSubQuestion;
}

void DatabaseEntity::Set_CompletedSubQuestionValue(int whichCategory, int value)
{
    Category(whichCategory).CompletedSubQuestion = value;
}

int DatabaseEntity::Get_TimerValue(int whichCategory, int whichLevel)
{
    return At(Category(whichCategory).LevelTimer, whichLevel, "level timer").LevelTime;
}

// Takes no value: the timer restarts from the record's TimeValue, which the energy ad timer uses
// as well.
void DatabaseEntity::Set_TimerValue(int whichCategory, int whichLevel)
{
    At(Category(whichCategory).LevelTimer, whichLevel, "level timer").LevelTime = Store().dB.TimeValue;
}

// Takes one second off per call, so the timing depends on how often the caller runs it.
void DatabaseEntity::Set_TimerUpdate(int whichCategory, int whichLevel)
{
    At(Category(whichCategory).LevelTimer, whichLevel, "level timer").LevelTime -= 1;
}

int DatabaseEntity::Get_EnergyAdsTimerValue() { return Store().dB.adsTimer; }
void DatabaseEntity::Set_EnergyAdsTimerValue() { Store().dB.adsTimer = Store().dB.TimeValue; }
void DatabaseEntity::Set_EnergyAdsTimerUpdate() { Store().dB.adsTimer -= 1; }

int DatabaseEntity::billionareChest() { return Store().dB.BillionareChest; }
int DatabaseEntity::goldenChest() { return Store().dB.GoldenChest; }
int DatabaseEntity::legendaryChest() { return Store().dB.LegendaryChest; }

int DatabaseEntity::Get_chestItem_Save(int whichChest) { return At(ChestCounters(), whichChest, "chest kind"); }

// Adds one opening to the counter of this chest kind; Reset_chestItem_Save puts it back to 0.
void DatabaseEntity::Set_chestItem_Save(int whichChest) { At(ChestCounters(), whichChest, "chest kind") += 1; }

void DatabaseEntity::Reset_chestItem_Save(int whichChest) { At(ChestCounters(), whichChest, "chest kind") = 0; }

int DatabaseEntity::Get_TotleAchive() { return Store().dB.totleAchive; }

int DatabaseEntity::Get_AchivePercentage(int no) { return At(Store().dB.achivePercentage, no, "medal kind"); }

int DatabaseEntity::Get_BronzeAchiveValue(int no) { return At(Medals().bronzeAchive, no, "bronze medal category"); }
int DatabaseEntity::Get_SilverAchiveValue(int no) { return At(Medals().silverAchive, no, "silver medal category"); }
int DatabaseEntity::Get_GoldAchiveValue(int no) { return At(Medals().goldAchive, no, "gold medal category"); }

// Each full cycle of all steps earns one medal of each kind; within the cycle begun, bronze
// and silver come once the rest reaches their own step. Everything is checked first, so a
// short medal list or a missing category changes no count.
void DatabaseEntity::Set_AchivementUpdate()
{
    // Counts are overwritten rather than added to, so running this again without new answers gives
    // the same medals.
    DBEntity& record = Store().dB;
    AchivementEntity& medals = Medals();
    const int bronzeStep = Get_AchivePercentage(0);
    const int silverStep = Get_AchivePercentage(1);
    // Summed in a wider type so that large steps cannot overflow. The check below also keeps the
    // division by the cycle from dividing by zero.
    long long cycle = 0;
    for (int step : record.achivePercentage) cycle += step;
    if (cycle <= 0) throw std::invalid_argument("achievement steps must add up to more than 0");
    const int categories = std::max(record.TotleCategory, 0);
    if (categories > 0) {
        // Called only for their range checks; the results are dropped. If the last index fits a
        // list, all lower ones do too, which lets the loop below index directly.
        Get_CompletedSubQuestionValue(categories - 1);
        Get_BronzeAchiveValue(categories - 1);
        Get_SilverAchiveValue(categories - 1);
        Get_GoldAchiveValue(categories - 1);
    }
    for (int c = 0; c < categories; ++c) {
        const long long right = record.NoOfSubLevel[static_cast<std::size_t>(c)].CompletedSubQuestion;
        // With steps 10, 20 and 30 the cycle is 60. For 85 right answers, full is 1 and rest is
        // 25, which reaches both the bronze and silver steps: 2 bronze, 2 silver, 1 gold.
        const long long full = right / cycle;
        const long long rest = right - full * cycle;
        const std::size_t i = static_cast<std::size_t>(c);
        medals.bronzeAchive[i] = static_cast<int>(full + (rest >= bronzeStep ? 1 : 0));
        medals.silverAchive[i] = static_cast<int>(full + (rest >= silverStep ? 1 : 0));
        // Gold needs no test of the rest, because the gold step is complete only when the whole
        // cycle is.
        medals.goldAchive[i] = static_cast<int>(full);
    }
}

int DatabaseEntity::Get_OneRuppesToCoin() { return Store().redeemEntity.oneRuppesToCoin; }
int DatabaseEntity::Get_OneDollerToCoin() { return Store().redeemEntity.oneDollerToCoin; }

// The four amount lists are optional in the settings, so a missing list and a bad row both throw,
// each with its own message.
int DatabaseEntity::Get_RuppesList(int num)
{
    return AtOptional(Store().redeemEntity.ruppesList, num, "rupee offer row");
}

int DatabaseEntity::Get_DollerList(int num)
{
    return AtOptional(Store().redeemEntity.dollerList, num, "dollar offer row");
}

int DatabaseEntity::Get_VoucherRuppesList(int num)
{
    return AtOptional(Store().redeemEntity.voucherRuppesList, num, "rupee gift card");
}

int DatabaseEntity::Get_VoucherDollerList(int num)
{
    return AtOptional(Store().redeemEntity.voucherdollerList, num, "dollar gift card");
}
