#pragma once

#include "platform/ui/layout_group.h"

// Square cells for the slots and letters of a word of any length from 1 to 26: as large as
// `maxCell` while they fit, up to `maxColumns` to a row, rows evenly filled and centred in the node.
class LetterGrid : public engine::Cloneable<LetterGrid, ui::LayoutGroup> {
public:
    float maxCell = 140;
    int maxColumns = 7;

    void Arrange(engine::Node& node) override;
};
