#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/component.h"
#include "platform/engine/node.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

// One row of the level list: picture, title, progress, and the control of its state (lock;
// play; retry; replay; play disabled under the lock clock). Rows are clones of a template, so
// a row finds its parts by name when it wakes.
class SubLevelPanel : public engine::Cloneable<SubLevelPanel, engine::Behaviour> {
public:
    ui::Image* logo = nullptr;
    ui::Text* title = nullptr;
    ui::Text* completeText = nullptr;
    ui::Text* accuracyText = nullptr;
    engine::Node* Lock = nullptr;
    engine::Node* play = nullptr;
    engine::Node* replay = nullptr;
    engine::Node* retry = nullptr;
    engine::Node* PlayImg = nullptr;
    ui::Text* PlayTimer = nullptr;
    int order = 0;
    int seconds = 0;

    void Awake() override;
    void Update() override;
    void OnHidden() override;

    // level: the level's question count; complete: its right answers.
    void CreateSubLevel(int level, int complete);

    // "m : s", both without padding.
    static std::string ClockText(int seconds);
    // Right answers in percent, truncated; a level without questions counts as 0.
    static int Accuracy(int level, int complete);

private:
    void ShowWaiting();
};
