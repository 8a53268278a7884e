/*
 * Shows all squares again on each showing and, when a node with a MaskTrigger and a collider
 * enters, hides the active squares whose rectangles that collider overlaps.
 */
#include "rewards/scratch_cover.h"

#include "platform/engine/node.h"
#include "platform/ui/collider_2d.h"
#include "rewards/mask_trigger.h"

void ScratchCover::OnShown()
{
    for (const auto& square : node().Children()) square->Show();
}

void ScratchCover::OnTriggerEnter2D(engine::Node& other)
{
    if (!other.Get<MaskTrigger>()) return;
    const ui::Collider2D* brush = other.Get<ui::Collider2D>();
    if (!brush) return;
    for (const auto& square : node().Children()) {
        if (square->ActiveSelf() && brush->OverlapsBox(square->WorldRect())) square->Hide();
    }
}
