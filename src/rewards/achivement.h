#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/node.h"
#include "platform/ui/text.h"

// The achievements overlay: bronze, silver and gold medals per category, counted from the
// category's right answers. An earned medal opens a pop-up saying what it stands for; medals
// pay nothing.
class Achivement : public engine::Behaviour {
public:
    static constexpr int Bronze = 0;
    static constexpr int Silver = 1;
    static constexpr int Gold = 2;
    static constexpr int TierCount = 3;

    // Set by the layout.
    engine::Node* achivementPopUp = nullptr;
    // Child i is the group of category index i; a group holds rows, a row holds the bronze,
    // silver and gold buttons first, and a medal button's first child is its label.
    engine::Node* list = nullptr;
    ui::Text* discription = nullptr;

    // Binds every medal button to its pop-up.
    void Awake() override;
    // Works the medal counts out again and labels the medals.
    void OnShown() override;
    void OnHidden() override;

    // ItemNo: category index; achiveNo: tier.
    void OpenPopUp(int ItemNo, int achiveNo);
    // The right answers a medal stands for: its count times its tier's step; 0 for no tier.
    static int AchiveValue(int ItemNo, int achiveNo);
    static int Count(int ItemNo, int achiveNo);

    void OnClick_Claim();
    void OnClick_Close();
};
