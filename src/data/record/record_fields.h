/*
 * Ties JSON keys to the record members they fill, as compile-time tables shared by the writer and
 * both readers. AppendValue follows a table from first to last, while ReadFields and RecordSax
 * match keys by name, so the order matters for writing alone. The member's type picks the code
 * that handles it, so a member of a new type needs a matching overload there. Renaming a key makes
 * saved documents lose that value, because the old key is then ignored as unknown.
 */
#pragma once

#include <tuple>

#include "data/record/db_entity.h"
#include "data/record/field.h"
#include "data/record/redeem_entity.h"

// The JSON keys of the player record and its nested records, in the order they are written.

template <>
struct FieldTable<TimerEntity> {
    // A key may have up to 37 characters: with two quotes and a colon it fills Field's 40-byte
    // buffer. "LevelTime" takes 9 + 3 = 12.
    static constexpr std::tuple fields{Field("LevelTime", &TimerEntity::LevelTime)};
};

template <>
struct FieldTable<SubLevelEntity> {
    static constexpr std::tuple fields{
        Field("CompletedSubLevel", &SubLevelEntity::CompletedSubLevel),
        Field("CompletedSubQuestion", &SubLevelEntity::CompletedSubQuestion),
        Field("NoOfLevel", &SubLevelEntity::NoOfLevel),
        Field("CompleteLevel", &SubLevelEntity::CompleteLevel),
        Field("LevelTimer", &SubLevelEntity::LevelTimer),
    };
};

template <>
struct FieldTable<ChestEntity> {
    static constexpr std::tuple fields{Field("Save_Items", &ChestEntity::Save_Items)};
};

template <>
struct FieldTable<AchivementEntity> {
    static constexpr std::tuple fields{
        Field("bronzeAchive", &AchivementEntity::bronzeAchive),
        Field("silverAchive", &AchivementEntity::silverAchive),
        Field("goldAchive", &AchivementEntity::goldAchive),
    };
};

template <>
struct FieldTable<DBEntity> {
    // Doller is the one float here, so 2.5 is fine for it but refused for Coin. Optional members
    // are written as null when absent, which differs from present but empty: achiveValue with
    // empty lists gives {"bronzeAchive":[],"silverAchive":[],"goldAchive":[]}.
    static constexpr std::tuple fields{
        Field("DownloadCounter", &DBEntity::DownloadCounter),
        Field("DownloadSize", &DBEntity::DownloadSize),
        Field("Coin", &DBEntity::Coin),
        Field("Life", &DBEntity::Life),
        Field("Bomb", &DBEntity::Bomb),
        Field("Hint", &DBEntity::Hint),
        Field("Pass", &DBEntity::Pass),
        Field("Doller", &DBEntity::Doller),
        Field("TotleCategory", &DBEntity::TotleCategory),
        Field("TimeValue", &DBEntity::TimeValue),
        Field("LevelQuestion", &DBEntity::LevelQuestion),
        Field("CompletedQuestion", &DBEntity::CompletedQuestion),
        Field("NoOfSubLevel", &DBEntity::NoOfSubLevel),
        Field("SilverChest", &DBEntity::SilverChest),
        Field("BillionareChest", &DBEntity::BillionareChest),
        Field("GoldenChest", &DBEntity::GoldenChest),
        Field("LegendaryChest", &DBEntity::LegendaryChest),
        Field("ChestItem_Save", &DBEntity::ChestItem_Save),
        Field("totleAchive", &DBEntity::totleAchive),
        Field("achivePercentage", &DBEntity::achivePercentage),
        Field("achiveValue", &DBEntity::achiveValue),
        Field("adsTimer", &DBEntity::adsTimer),
    };
};

// Read from the shipped settings file only; never written.
template <>
struct FieldTable<RedeemEntity> {
    // A key missing from the settings is no error: the member keeps the value it had, so a
    // misspelled key goes unreported.
    static constexpr std::tuple fields{
        Field("IsIndian", &RedeemEntity::IsIndian),
        Field("MobileNo", &RedeemEntity::MobileNo),
        Field("oneRuppesToCoin", &RedeemEntity::oneRuppesToCoin),
        Field("oneDollerToCoin", &RedeemEntity::oneDollerToCoin),
        Field("ruppesList", &RedeemEntity::ruppesList),
        Field("dollerList", &RedeemEntity::dollerList),
        Field("voucherRuppesList", &RedeemEntity::voucherRuppesList),
        Field("voucherdollerList", &RedeemEntity::voucherdollerList),
    };
};
