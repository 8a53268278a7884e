#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/node.h"
#include "platform/ui/text.h"

class SubLevelPanel;

// The level list of the chosen category: one row per level, built afresh from the store each
// time the list is shown and destroyed when it is hidden. Owns the current category and level.
class SubLevelScreen : public engine::Behaviour {
public:
    // 0-based category index, set by the category screen.
    static int selectMainLevel;
    // 0-based level index, set when a level is started.
    static int selectSubLevel;
    // Backing out waits this long, whatever UIManager::animDuration says.
    static constexpr float BackSeconds = 0.5f;

    // Set by the layout.
    engine::Node* list = nullptr;
    const engine::Node* rowTemplate = nullptr;
    ui::Text* coinText = nullptr;
    ui::Text* lifeText = nullptr;
    ui::Text* dollerText = nullptr;
    engine::Node* doller = nullptr;

    void Awake() override;
    void OnShown() override;
    void LateUpdate() override;
    void OnHidden() override;

    void OnClick_PlayArea(int select);
    void OnClick_RePlayArea(int select);
    void OnClick_Back();

private:
    void AddRow(int level);
    void SetRowState(SubLevelPanel& row, int level);
};
