/*
 * Hides its own node once a node carrying a MaskTrigger enters.
 */
#include "rewards/scratch_cover_cell.h"

#include "platform/engine/node.h"
#include "rewards/mask_trigger.h"

void ScratchCoverCell::OnTriggerEnter2D(engine::Node& other)
{
    if (other.Get<MaskTrigger>()) node().Hide();
}
