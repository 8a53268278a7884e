#pragma once

#include <string>

#include "data/record/db_entity.h"
#include "data/record/redeem_entity.h"

// The player store: every read and change of the player record goes through these
// class-level operations, which act on the one registered store `_THIS`.
// An index outside its list throws std::out_of_range before anything changes.
class DatabaseEntity {
public:
    // The first store created registers as _THIS; later ones are never used.
    DatabaseEntity(DBEntity defaultRecord, RedeemEntity redeem);
    ~DatabaseEntity();
    DatabaseEntity(const DatabaseEntity&) = delete;
    DatabaseEntity& operator=(const DatabaseEntity&) = delete;

    static DatabaseEntity* _THIS;
    // Forgets the registered store; the scene calls it when it is torn down.
    static void ClearInstance();

    DBEntity dB;
    RedeemEntity redeemEntity;

    // Builds or extends the per-category progress for the current question bank.
    static void Init();
    // Takes a loaded record whole and runs Init on it, so a grown bank adds levels for
    // existing players. A record Init cannot extend is kept as loaded; the reason is logged.
    static void ReplaceRecord(DBEntity record);

    // Wallet and region: plain reads and writes, no checks.
    static void set_downloadSize(int value);
    static int life();
    static void set_life(int value);
    static int coin();
    static void set_coin(int value);
    static int hint();
    static void set_hint(int value);
    static int pass();
    static void set_pass(int value);
    static int bomb();
    static void set_bomb(int value);
    static float doller();
    static void set_doller(float value);
    static bool isIndian();
    static void set_isIndian(bool value);
    static std::string mobileNo();  // empty while none was entered
    static void set_mobileNo(const std::string& value);

    // Level sizes.
    static int levelQuestionList();
    static int levelQuestion(int num);

    // Progress by category index and level index.
    static int Count_MainLevelEntity();
    static int Count_NoOfLevel(int whichCategory);
    static int Get_NoOfLevelValue(int whichCategory, int whichLevel);
    static int Get_CompleteLevelValue(int whichCategory, int whichLevel);
    static int Set_CompleteLevelValue(int whichCategory, int whichLevel, int value);
    static int Get_CompletedSubLevelValue(int whichCategory);
    static void Set_CompletedSubLevelValue(int whichCategory, int value);
    static int Get_CompletedSubQuestionValue(int whichCategory);
    static void Set_CompletedSubQuestionValue(int whichCategory, int value);

    // Cool-downs, in seconds.
    static int Get_TimerValue(int whichCategory, int whichLevel);
    static void Set_TimerValue(int whichCategory, int whichLevel);
    static void Set_TimerUpdate(int whichCategory, int whichLevel);
    static int Get_EnergyAdsTimerValue();
    static void Set_EnergyAdsTimerValue();
    static void Set_EnergyAdsTimerUpdate();

    // Chests: prices and opening counters by kind (0 silver, 1 billionaire, 2 golden, 3 legendary).
    static int billionareChest();
    static int goldenChest();
    static int legendaryChest();
    static int Get_chestItem_Save(int whichChest);
    static void Set_chestItem_Save(int whichChest);
    static void Reset_chestItem_Save(int whichChest);

    // Achievements: steps by medal kind (0 bronze, 1 silver, 2 gold), counts by category index.
    static int Get_TotleAchive();
    static int Get_AchivePercentage(int no);
    static int Get_BronzeAchiveValue(int no);
    static int Get_SilverAchiveValue(int no);
    static int Get_GoldAchiveValue(int no);
    static void Set_AchivementUpdate();

    // Redemption rates and amounts.
    static int Get_OneRuppesToCoin();
    static int Get_OneDollerToCoin();
    static int Get_RuppesList(int num);
    static int Get_DollerList(int num);
    static int Get_VoucherRuppesList(int num);
    static int Get_VoucherDollerList(int num);

    // Init refuses to grow a record past this many categories: more would not fit a saved
    // record's size limit, and a corrupt count must not exhaust memory.
    static constexpr int MaxCategories = 10000;

private:
    static DatabaseEntity& Store();
    static SubLevelEntity& Category(int whichCategory);
    static std::vector<int>& ChestCounters();
    static AchivementEntity& Medals();
};
