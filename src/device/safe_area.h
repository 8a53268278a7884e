#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/geometry.h"
#include "platform/ui/rect_transform.h"

// Keeps its panel inside the display's safe area (clear of notches, rounded corners and
// system bars) by moving the panel's anchors onto it, and follows changes frame by frame.
class SafeArea : public engine::Behaviour {
public:
    void Awake() override;
    void Update() override;

    // Applies the safe area when it differs from the one last applied.
    void Refresh();
    // The display's safe area in pixels, from its bottom-left corner.
    engine::Rect GetSafeArea() const;
    void ApplySafeArea(engine::Rect r);

private:
    ui::RectTransform* Panel = nullptr;
    engine::Rect LastSafeArea{0, 0, 0, 0};
};
