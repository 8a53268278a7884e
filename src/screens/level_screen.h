#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/node.h"
#include "platform/ui/text.h"

// The category screen, the hub: coins, lives and money, one button per category, and the way
// to the shop, scratch card, chests, achievements and settings. Every button waits
// UIManager::animDuration before it switches screens.
class LevelScreen : public engine::Behaviour {
public:
    static constexpr int CategoryCount = 15;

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

    // The name under a category's button, by category number. The catalogue names
    // categories 1 to 14; the fifteenth gets its name here.
    static std::string DisplayName(int number);
};
