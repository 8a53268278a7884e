#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/node.h"
#include "platform/ui/text.h"

// The category screen, the hub: coins, lives and money, one button per category, and the way
// to the shop, scratch card, chests, achievements and settings. Every button waits
// UIManager::animDuration before it switches screens.
class LevelScreen : public engine::Behaviour {
public:
    // Set by the layout.
    ui::Text* coinText = nullptr;
    ui::Text* lifeText = nullptr;
    ui::Text* dollerText = nullptr;
    engine::Node* doller = nullptr;

    void OnShown() override;
    // After the frame's other handlers, so coins earned in an overlay show the same frame.
    void LateUpdate() override;
    void OnHidden() override;

    // num: the 0-based category index.
    void OnClick_CategoryItem(int num);
    void OnClick_Shop();
    void OnClick_Scratch();
    void OnClick_Chest();
    void OnClick_Achieve();
    void OnClick_Setting();
    void OnClick_Back();

    // One button per category of the table.
    static int CategoryCount();
    // The name under a category's button, by category number: the table's label, which is
    // the catalogue's name unless the table gives one where the catalogue has none.
    static std::string DisplayName(int number);
};
