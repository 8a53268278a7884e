#pragma once

#include <string>

#include "platform/ui/graphic.h"

namespace ui {

enum class Align { Start, Center, End };

// A text label, wrapped to its rect.
class Text : public engine::Cloneable<Text, Graphic> {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 48;
    bool bold = false;
    Align horizontal = Align::Center;
    Align vertical = Align::Center;
    bool wrap = true;
    // Shrinks the type until the text fits its rect, down to this size (0: never shrink).
    float minFontSize = 0;
};

}  // namespace ui
