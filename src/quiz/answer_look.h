#pragma once

#include <string>

#include "platform/engine/geometry.h"
#include "platform/ui/image.h"

// One look of an answer button: face, outline and text colours, and a mark (tick or cross) so
// the state is told by more than colour. The text is the button's child "Label", the mark the
// picture "Mark/Icon".
struct AnswerLook {
    engine::Color face;
    engine::Color text;
    engine::Color outline{0, 0, 0, 0};
    float outlineWidth = 0;
    std::string mark;  // sprite below assets/; empty shows no mark

    void ApplyTo(ui::Image& button) const;
};
