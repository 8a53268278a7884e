/*
 * Shows how many medals each category has earned and describes one when it is tapped. Awake binds
 * the buttons, OnShown refreshes the counts and labels, and a tap runs OpenPopUp, which takes its
 * number from AchiveValue. The loops rely on the list's layout of group, row and button, where a
 * button's child index is also the tier passed to Count.
 */
#include "rewards/achivement.h"

#include <string>

#include "data/database_entity.h"
#include "game/cloud_save.h"
#include "game/sound_manager.h"
#include "game/ui_manager.h"
#include "platform/ui/button.h"
#include "screens/level_screen.h"

void Achivement::Awake()
{
    for (int category = 0; category < list->ChildCount(); ++category) {
        for (const auto& row : list->Child(category).Children()) {
            for (int tier = 0; tier < TierCount; ++tier) {
                // category and tier are captured by value, since the loop variables are gone when
                // a tap comes.
                row->Child(tier).Require<ui::Button>().AddListener(
                    [this, category, tier] { OpenPopUp(category, tier); });
            }
        }
    }
}

void Achivement::OnShown()
{
    // Runs before the counts are read, so the labels match this showing.
    DatabaseEntity::Set_AchivementUpdate();
    const std::string total = "/" + std::to_string(DatabaseEntity::Get_TotleAchive());
    for (int category = 0; category < list->ChildCount(); ++category) {
        for (const auto& row : list->Child(category).Children()) {
            for (int tier = 0; tier < TierCount; ++tier) {
                engine::Node& medal = row->Child(tier);
                const int count = Count(category, tier);
                medal.Child(0).Require<ui::Text>().text = std::to_string(count) + total;
                // A count of 0 leaves the button untappable, so an unearned medal opens no pop-up.
                medal.Require<ui::Button>().interactable = count > 0;
            }
        }
    }
}

void Achivement::OnHidden() { CloudSave::PostAllData(); }

// ItemNo counts from 0 while DisplayName takes the category number, hence the + 1.
void Achivement::OpenPopUp(int ItemNo, int achiveNo)
{
    SoundManager::Play_ButtonClick();
    // The category screen's name, which also covers the category the catalogue leaves unnamed.
    discription->text =
        "Complete " + std::to_string(AchiveValue(ItemNo, achiveNo)) + " " + LevelScreen::DisplayName(ItemNo + 1);
    achivementPopUp->Show();
}

int Achivement::AchiveValue(int ItemNo, int achiveNo)
{
    if (achiveNo < Bronze || achiveNo > Gold) return 0;
    // A plain product, not divided by 100: 3 medals with a step of 20 stand for 60 answers.
    return Count(ItemNo, achiveNo) * DatabaseEntity::Get_AchivePercentage(achiveNo);
}

int Achivement::Count(int ItemNo, int achiveNo)
{
    switch (achiveNo) {
    case Bronze: return DatabaseEntity::Get_BronzeAchiveValue(ItemNo);
    case Silver: return DatabaseEntity::Get_SilverAchiveValue(ItemNo);
    case Gold: return DatabaseEntity::Get_GoldAchiveValue(ItemNo);
    default: return 0;
    }
}

void Achivement::OnClick_Claim()
{
    UIManager::Instance->Close(*this, *achivementPopUp);
    SoundManager::Play_ButtonClick();
}

void Achivement::OnClick_Close()
{
    UIManager::Instance->Close(*this);
    SoundManager::Play_ButtonClick();
}
