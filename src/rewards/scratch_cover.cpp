#include "rewards/scratch_cover.h"

#include "platform/engine/node.h"

void ScratchCover::OnShown()
{
    for (const auto& cell : node().Children()) cell->Show();
}
